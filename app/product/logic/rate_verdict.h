#pragma once

#include <optional>

#include "app/product/logic/rate_estimator.h"
#include "app/product/logic/timing_source.h"

namespace app::product {

// An estimate is shown, and judged, once its margin is below this.
inline constexpr double kSettledMarginHz = 0.05;

enum class VerdictKind {
  // No estimate yet, or its margin is still too wide to say.
  measuring,
  // The measured rate is the mode's: |measured − mode| ≤ max(2 × margin, 0.0002 × mode), since
  // the computer's and the display's clocks differ by tens of ppm.
  delivers,
  // Clearly apart from the mode's rate: the display runs at the measured rate instead.
  differs,
  // Only the frames' arrival is known, and they arrive at the mode's rate divided by `divisor`.
  fraction,
  // A timer paces the frames: the estimate is of the timer, the display cannot be confirmed.
  timer,
  // No rate of the mode to judge by.
  unknown,
};

struct RateVerdict {
  VerdictKind kind = VerdictKind::measuring;
  // For `fraction`: frames arrive at the mode's rate divided by this (2, 3, …); 0 otherwise.
  int divisor = 0;
  bool operator==(const RateVerdict&) const = default;
};

// The verdict on `estimate` against the mode's exact rate `modeHz` (0: not known), the times
// having come from `source`.
RateVerdict judgeRate(const std::optional<RateEstimate>& estimate, double modeHz,
                      TimingSource source);

}  // namespace app::product
