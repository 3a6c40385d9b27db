#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/product/logic/display_info.h"

namespace app::product {

// The rate in hertz with three digits after a full stop in every language ("59.940",
// "143.856"), rounded half up from the exact fraction, never through a double.
std::string formatRateHz(const RefreshRational& rate);

// A measured rate with three digits after a full stop in every language ("143.857").
std::string formatMeasuredHz(double hz);

// A measured rate's margin, as precise as it is: at least three digits after the full stop, and
// as many more as its first significant digit needs, up to six ("0.002", "0.0004", "0.013").
// A margin below the sixth digit shows as "0.000001", never as nothing.
std::string formatMarginHz(double marginHz);
// How many digits after the full stop formatMarginHz gives `marginHz`.
int marginDecimals(double marginHz);

// One label of the rates offered at the current resolution.
struct RateLabel {
  std::string text;  // digits, with a full stop in every language
  bool current = false;
  friend bool operator==(const RateLabel&, const RateLabel&) = default;
};

// The labels of the offered rates, ascending. Where the platform gives exact rates, one label
// per rate to the hundredth of a hertz (60 Hz and 60.0001 Hz are one), in whole hertz unless
// that would show two labels alike, then with two decimals ("59.94" beside "60"); the current
// mode's is the one of its exact rate. Otherwise one label per whole-hertz rate, the current
// one by its value. At most one label is current.
std::vector<RateLabel> rateLabels(const DisplayInfo& info);

// A label of rateLabels with the rate to ask the system for: the exact rate it stands for (the
// first of those alike to the hundredth), or the whole hertz where only those are known.
struct RateChoice {
  RateLabel label;
  RefreshRational rate;
  friend bool operator==(const RateChoice&, const RateChoice&) = default;
};
std::vector<RateChoice> rateChoices(const DisplayInfo& info);

// `rate` as its chip among `choices` shows it, else to the millihertz without trailing zeros
// ("144", "59.94", "143.856").
std::string rateDigits(const RefreshRational& rate, const std::vector<RateChoice>& choices);

// The rate the monitor runs at, as a switch would name it: the current label's, else the exact
// rate, else the whole hertz reported; nullopt when none is known.
std::optional<RefreshRational> currentChoice(const DisplayInfo& info);

// The current mode's rate as its label among the offered rates shows it ("59.94" beside "60"),
// else its whole hertz.
std::string currentRateDigits(const DisplayInfo& info);

}  // namespace app::product
