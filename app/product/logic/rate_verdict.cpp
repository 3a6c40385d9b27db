#include "app/product/logic/rate_verdict.h"

namespace app::product {

RateVerdict judgeRate(const std::optional<RateEstimate>& estimate, double modeHz,
                      TimingSource source) {
  (void)modeHz;
  if (source == TimingSource::timer)
    return {VerdictKind::timer};
  if (!estimate || estimate->marginHz >= kSettledMarginHz)
    return {VerdictKind::measuring};
  return {VerdictKind::unknown};
}

}  // namespace app::product
