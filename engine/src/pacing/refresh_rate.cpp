#include "engine/src/pacing/refresh_rate.h"

#include <numeric>

namespace engine {
namespace {

constexpr uint64_t kLargestHz = 10'000;
// Below 2^40 each: a period index times either term stays far inside 128 bits.
constexpr uint64_t kLargestTerm = uint64_t{1} << 40;

}  // namespace

std::optional<RefreshRate> refreshRate(uint64_t numerator, uint64_t denominator) {
  if (numerator == 0 || denominator == 0)
    return std::nullopt;
  const uint64_t divisor = std::gcd(numerator, denominator);
  numerator /= divisor;
  denominator /= divisor;
  if (numerator < denominator || numerator / denominator > kLargestHz ||
      numerator >= kLargestTerm || denominator >= kLargestTerm)
    return std::nullopt;
  return RefreshRate{static_cast<int64_t>(numerator), static_cast<int64_t>(denominator)};
}

std::optional<RefreshRate> modeLineRate(uint64_t dotClock, uint32_t hTotal, uint32_t vTotal,
                                        bool interlaced, bool doubleScan) {
  // An interlaced mode draws each half frame in one pass; a double-scanned one every line twice.
  const uint64_t lines = uint64_t{hTotal} * vTotal;
  if (dotClock >= kLargestTerm || lines >= kLargestTerm)
    return std::nullopt;
  return refreshRate(dotClock * (interlaced ? 2 : 1), lines * (doubleScan ? 2 : 1));
}

RefreshRate pacingRate(std::optional<RefreshRate> exact, int reportedHz) {
  if (exact)
    return *exact;
  return RefreshRate{reportedHz > 1 ? reportedHz : 60, 1};
}

}  // namespace engine
