#include "app/product/logic/rate_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace app::product {
namespace {

__extension__ typedef unsigned __int128 Wide;

// The rate times `scale`, rounded half up: floor((2 n scale + d) / 2d) in 128 bits, so no rate
// overflows. Divided by `scale` again it fits the numerator's type.
Wide scaled(const RefreshRational& rate, std::uint64_t scale) {
  const Wide n = rate.numerator;
  const Wide d = rate.denominator;
  return (2 * scale * n + d) / (2 * d);
}

std::string digits(Wide value) {
  return std::to_string(static_cast<std::uint64_t>(value));
}

// With two decimals, or whole hertz when it is whole to the hundredth ("59.94", "60").
std::string centiHzText(Wide centiHz) {
  std::string text = std::to_string(static_cast<std::uint64_t>(centiHz / 100));
  if (centiHz % 100 == 0)
    return text;
  const auto hundredths = static_cast<unsigned>(centiHz % 100);
  return text + (hundredths < 10 ? ".0" : ".") + std::to_string(hundredths);
}

std::vector<RateChoice> exactChoices(const DisplayInfo& info) {
  struct Rate {
    Wide centiHz;
    Wide wholeHz;
    RefreshRational exact;  // the first of those alike to the hundredth
  };
  // Ascending already; neighbours alike to the hundredth become one.
  std::vector<Rate> rates;
  for (const RefreshRational& rate : info.exactRates) {
    const Wide centiHz = scaled(rate, 100);
    if (rates.empty() || rates.back().centiHz != centiHz)
      rates.push_back({centiHz, scaled(rate, 1), rate});
  }
  // Without the current mode's exact rate, its whole hertz (0 and 1 match nothing).
  const Wide current = info.exactRate       ? scaled(*info.exactRate, 100)
                       : info.frequency > 1 ? Wide(static_cast<std::uint64_t>(info.frequency)) * 100
                                            : Wide(0);
  std::vector<RateChoice> choices;
  choices.reserve(rates.size());
  for (std::size_t i = 0; i < rates.size(); ++i) {
    // Whole hertz rise with the rate, so a label alike to another is beside it.
    const bool alike = (i > 0 && rates[i - 1].wholeHz == rates[i].wholeHz) ||
                       (i + 1 < rates.size() && rates[i + 1].wholeHz == rates[i].wholeHz);
    choices.push_back({{alike ? centiHzText(rates[i].centiHz) : digits(rates[i].wholeHz),
                        rates[i].centiHz == current},
                       rates[i].exact});
  }
  return choices;
}

// Fixed notation with `decimals` digits after a full stop, whatever the C locale says.
std::string fixed(double value, int decimals) {
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return error == std::errc() ? std::string(buffer, end) : std::string("\u2014");
}

}  // namespace

std::string formatMeasuredHz(double hz) {
  return fixed(std::max(hz, 0.0), 3);
}

int marginDecimals(double marginHz) {
  const double margin = std::max(marginHz, 0.0);
  double scale = 1000;
  for (int decimals = 3; decimals < 6; ++decimals, scale *= 10) {
    if (std::llround(margin * scale) >= 1)
      return decimals;
  }
  return 6;
}

std::string formatMarginHz(double marginHz) {
  const int decimals = marginDecimals(marginHz);
  return fixed(std::max(marginHz, decimals == 6 ? 0.000001 : 0.0), decimals);
}

std::string formatRateHz(const RefreshRational& rate) {
  if (rate.denominator == 0)
    return "\u2014";
  const Wide milli = scaled(rate, 1000);
  std::string fraction = std::to_string(static_cast<unsigned>(milli % 1000));
  fraction.insert(0, 3 - fraction.size(), '0');
  return digits(milli / 1000) + "." + fraction;
}

std::vector<RateChoice> rateChoices(const DisplayInfo& info) {
  if (!info.exactRates.empty())
    return exactChoices(info);
  std::vector<RateChoice> choices;
  choices.reserve(info.frequencies.size());
  // Values are distinct, so at most one label matches the current rate.
  for (const std::int64_t hz : info.frequencies) {
    choices.push_back(
        {{std::to_string(hz), hz == info.frequency}, {static_cast<std::uint64_t>(hz), 1}});
  }
  return choices;
}

std::vector<RateLabel> rateLabels(const DisplayInfo& info) {
  std::vector<RateLabel> labels;
  for (RateChoice& choice : rateChoices(info))
    labels.push_back(std::move(choice.label));
  return labels;
}

std::string rateDigits(const RefreshRational& rate, const std::vector<RateChoice>& choices) {
  for (const RateChoice& choice : choices) {
    if (choice.rate == rate)
      return choice.label.text;
  }
  std::string text = formatRateHz(rate);
  if (text.find('.') == std::string::npos)
    return text;
  while (text.back() == '0')
    text.pop_back();
  if (text.back() == '.')
    text.pop_back();
  return text;
}

std::optional<RefreshRational> currentChoice(const DisplayInfo& info) {
  for (const RateChoice& choice : rateChoices(info)) {
    if (choice.label.current)
      return choice.rate;
  }
  if (info.exactRate)
    return info.exactRate;
  if (info.frequency > 1)
    return RefreshRational{static_cast<std::uint64_t>(info.frequency), 1};
  return std::nullopt;
}

std::string currentRateDigits(const DisplayInfo& info) {
  for (const RateLabel& label : rateLabels(info)) {
    if (label.current)
      return label.text;
  }
  return std::to_string(info.frequency);
}

}  // namespace app::product
