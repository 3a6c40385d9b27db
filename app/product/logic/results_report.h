#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/product/logic/display_info.h"
#include "app/product/logic/rate_estimator.h"
#include "app/product/logic/rate_sweep.h"
#include "app/product/logic/rate_verdict.h"
#include "app/product/logic/timing_source.h"

namespace app::product {

class AppStrings;

// What the copied results hold, gathered at the moment of the copy.
struct ResultsFigures {
  std::string product;  // "Velisto 0.1.0"
  std::string system;   // "" when not known
  std::optional<DisplayInfo> display;
  std::optional<RateEstimate> estimate;
  TimingSource source = TimingSource::timer;
  RateVerdict verdict;
  int fps = 0;
  std::string averageMs;  // formatted as the panel shows it
  std::string worstMs;
  int lateFrames = 0;     // every late frame the window saw
  int ownLateFrames = 0;  // of those, the tool's own; a line of its own while there are any
  std::string date;       // the local date, "2027-01-04"
  // The last finished run through every rate, a label per row as its chip shows the rate
  // ("120", "59.94"), and its best row; no lines when empty.
  std::vector<RateSweep::Row> sweep;
  std::vector<std::string> sweepLabels;
  std::optional<std::size_t> sweepBest;
};

// The results as plain text, one figure a line, in the words of `strings`: what the panel says,
// so a report pasted anywhere reads as the screen did.
std::string resultsReport(const ResultsFigures& figures, const AppStrings& strings);

// The measured-rate line as the panel shows it: the settled estimate with its margin, the
// frames' rate when only their arrival is known and they are a fraction of the mode, or the
// note that the rate is still being measured.
std::string measuredRateLine(const std::optional<RateEstimate>& estimate,
                             const RateVerdict& verdict, const AppStrings& strings);

// The verdict line; `modeHz` is the mode's exact rate (0: not known).
std::string verdictLine(const RateVerdict& verdict, const std::optional<RateEstimate>& estimate,
                        double modeHz, const AppStrings& strings);

// One rate of a run through every rate in a line: the rate, what was measured, its late frames
// and the verdict (left to the timer note when a timer paced the frames), and whether it is the
// best; `label` is the rate as its chip shows it.
std::string sweepRowLine(const RateSweep::Row& row, std::string_view label, bool best,
                         const AppStrings& strings);

// The mode's exact rate, else its whole hertz; 0 when neither is known.
double modeRateHz(const DisplayInfo& info);

}  // namespace app::product
