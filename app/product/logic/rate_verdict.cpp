#include "app/product/logic/rate_verdict.h"

#include <algorithm>
#include <cmath>

namespace app::product {

namespace {

// The computer's and the display's clocks differ by tens of ppm: closer than this is the mode.
constexpr double kClockAgreement = 0.0002;
// Frames on every k-th refresh, up to this k, are a fraction of the mode rather than a rate.
constexpr int kMaxDivisor = 8;
// Outside the tolerance yet within this many margins, a margin still shrinking may yet bring the
// rate to the mode's: too early to say it differs.
constexpr double kUndecidedMargins = 4.0;

}  // namespace

RateVerdict judgeRate(const std::optional<RateEstimate>& estimate, double modeHz,
                      TimingSource source) {
  if (source == TimingSource::timer)
    return {VerdictKind::timer};
  if (!estimate || !(estimate->marginHz < kSettledMarginHz))
    return {VerdictKind::measuring};
  if (!(modeHz > 0))
    return {VerdictKind::unknown};
  const double margin = estimate->marginHz;
  const int divisors = estimate->basis == RateBasis::frames ? kMaxDivisor : 1;
  bool undecided = false;
  for (int k = 1; k <= divisors; ++k) {
    const double target = modeHz / k;
    const double apart = std::fabs(estimate->hz - target);
    if (apart <= std::max(2 * margin, kClockAgreement * target)) {
      if (k == 1)
        return {VerdictKind::delivers};
      return {VerdictKind::fraction, k};
    }
    undecided = undecided || apart <= kUndecidedMargins * margin;
  }
  return {undecided ? VerdictKind::measuring : VerdictKind::differs};
}

}  // namespace app::product
