#pragma once

#include <array>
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

 private:
  struct Time {
    std::int64_t us = 0;
    std::uint32_t refreshes = 0;
  };
  // Enough times to take a first period from their median interval.
  static constexpr int kWarmUp = 12;
  static constexpr int kRecent = 16;
  static constexpr int kScales = 128;

  void _startFit();
  void _addToFit(std::int64_t index, long double y);
  // The fitted time of refresh `index`, µs after the fit's first time.
  long double _fitted(long double index) const;
  void _take(const Time& time);
  void _restartFromRecent();
  // The first fit from the waiting times; false when they do not yet make a grid.
  bool _startFromWaiting();
  // Squared residuals of the waiting times fitted on `indices`.
  double _warmSquares(const std::array<std::int64_t, kWarmUp>& indices) const;

  // Times waiting for the first period.
  std::array<Time, kWarmUp> warm_{};
  int warmCount_ = 0;
  // The last times as they came, to start afresh from after a change of rate.
  std::array<Time, kRecent> recent_{};
  int recentNext_ = 0;
  // 1 bits: the last times that did not fit.
  std::uint32_t misfits_ = 0;
  std::array<double, kRecent> recentResiduals_{};
  int judged_ = 0;
  // |residuals| of the last times kept, for a robust scale of the jitter.
  std::array<double, kScales> residuals_{};
  int residualCount_ = 0;
  int residualNext_ = 0;
  double scaleUs_ = 0;

  bool fitting_ = false;
  std::int64_t originUs_ = 0;
  std::int64_t lastIndex_ = 0;
  // Until the fit has enough times, its period.
  long double priorPeriodUs_ = 0;
  // The fit, Welford-style and centred on the first time, so hours of times stay exact.
  long double n_ = 0, meanX_ = 0, meanY_ = 0, sxx_ = 0, sxy_ = 0, ssr_ = 0;
  long double firstY_ = 0, lastY_ = 0;
  long double lastScaled_ = 0, lagProducts_ = 0, lagSquares_ = 0;
  bool allCounted_ = true;
};

}  // namespace app::product
