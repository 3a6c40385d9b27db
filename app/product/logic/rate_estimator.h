#pragma once

#include <cstdint>
#include <optional>

namespace app::product {

// What an estimate of the refresh rate rests on.
enum class RateBasis {
  // The display's own count of its refreshes: vertical blanks, or frames shown with the
  // refreshes between them.
  refreshes,
  // Only when the frames arrived: each interval's count of refreshes is inferred from the
  // running period, so frames on every other refresh give the frames' rate.
  frames,
};

struct RateEstimate {
  double hz = 0;
  // Half the 95 % interval of `hz`, from the fit's residuals.
  double marginHz = 0;
  // The span of the times the fit holds, and how many there are.
  double seconds = 0;
  int frames = 0;
  RateBasis basis = RateBasis::frames;
  bool operator==(const RateEstimate&) const = default;
};

// The rate of a stream of times, one per refresh or per frame, as a least-squares fit of time
// against refresh index. Times that do not fit (outliers, stalls, missed refreshes) do not bend
// it, and a real change of rate starts it afresh. Amortised O(1) per time and nothing allocated
// per time once warm, so it runs on every frame.
class RateEstimator {
 public:
  RateEstimator();

  // A time from the source (µs, never decreasing): a frame that arrived or was shown, or a
  // refresh that began. `refreshes`: refreshes since the time before as the source counted
  // them; 0 when it did not say, and then the interval decides.
  void add(std::int64_t timeUs, std::uint32_t refreshes);
  // Forgets every time: after a reset, a new mode or monitor, another source.
  void reset();
  // Empty until the times say enough.
  std::optional<RateEstimate> estimate() const;
};

}  // namespace app::product
