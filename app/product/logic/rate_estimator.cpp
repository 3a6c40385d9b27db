#include "app/product/logic/rate_estimator.h"

namespace app::product {

RateEstimator::RateEstimator() = default;

void RateEstimator::add(std::int64_t, std::uint32_t) {}

void RateEstimator::reset() {}

std::optional<RateEstimate> RateEstimator::estimate() const {
  return std::nullopt;
}

}  // namespace app::product
