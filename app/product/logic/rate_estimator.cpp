#include "app/product/logic/rate_estimator.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace app::product {

namespace {

// A time further from the fit than this many robust deviations is an outlier: well past
// Gaussian jitter, well inside a late frame.
constexpr double kRejectDeviations = 4.0;
// Below this the timestamps' own µs rounding is all the jitter; a few µs more is not an outlier.
constexpr double kRejectFloorUs = 20.0;
// Of the last 16 times, this many not fitting means the rate itself has changed.
constexpr int kMisfitsForChange = 10;
constexpr int kJudgedForChange = 16;
// Or the last 16 times' median distance from the fit this many times the usual one.
constexpr double kScatterForChange = 4.0;
// An uncounted time this far from its refresh (as a share of the period) does not fit.
constexpr double kEdgeOfPeriod = 0.4;
// How far the first grid's period may be from the median interval.
constexpr double kWarmUpAgreement = 0.06;
// Residuals that follow each other (times held back behind the one before) hold less than
// their count: the margin widens by the lag-one correlation, up to this.
constexpr double kMaxCorrelation = 0.8;
constexpr int kMinFrames = 8;
constexpr long double kMinSeconds = 0.25L;
// MAD to a Gaussian's standard deviation.
constexpr double kMadToSigma = 1.4826;

template <std::size_t N>
double medianOf(std::array<double, N> values, int count) {
  const auto middle = values.begin() + count / 2;
  std::nth_element(values.begin(), middle, values.begin() + count);
  return *middle;
}

// Two-sided 95 % quantile of Student's t, close enough from a handful of degrees of freedom on.
double t95(double df) {
  return 1.959964 + 2.37 / df + 2.8 / (df * df);
}

}  // namespace

RateEstimator::RateEstimator() = default;

void RateEstimator::reset() {
  *this = RateEstimator();
}

void RateEstimator::_startFit() {
  n_ = meanX_ = meanY_ = sxx_ = sxy_ = ssr_ = 0;
  lastScaled_ = lagProducts_ = lagSquares_ = 0;
  firstY_ = lastY_ = 0;
  allCounted_ = true;
}

long double RateEstimator::_fitted(long double index) const {
  const long double slope = n_ >= 4 && sxx_ > 0 ? sxy_ / sxx_ : priorPeriodUs_;
  return meanY_ + slope * (index - meanX_);
}

void RateEstimator::_addToFit(std::int64_t index, long double y) {
  const auto x = static_cast<long double>(index);
  if (n_ >= 2 && sxx_ > 0) {
    // The sum of squared residuals grows by the prediction error, scaled by its leverage: no
    // difference of large sums, so it stays exact over hours.
    const long double dx = x - meanX_;
    const long double error = y - (meanY_ + sxy_ / sxx_ * dx);
    const long double leverage = 1 + 1 / n_ + dx * dx / sxx_;
    ssr_ += error * error / leverage;
    // Recursive residuals are independent when the times' errors are; their lag-one
    // correlation tells when they are not.
    const long double scaled = error / std::sqrt(leverage);
    lagProducts_ += scaled * lastScaled_;
    lagSquares_ += scaled * scaled;
    lastScaled_ = scaled;
  }
  n_ += 1;
  const long double dx = x - meanX_;
  const long double dy = y - meanY_;
  meanX_ += dx / n_;
  meanY_ += dy / n_;
  sxx_ += dx * (x - meanX_);
  sxy_ += dx * (y - meanY_);
  if (n_ == 1)
    firstY_ = y;
  firstY_ = std::min(firstY_, y);
  lastY_ = std::max(lastY_, y);
}

double RateEstimator::_warmSquares(const std::array<std::int64_t, kWarmUp>& indices) const {
  long double n = 0, mx = 0, my = 0, sxx = 0, sxy = 0, syy = 0;
  for (int i = 0; i < kWarmUp; ++i) {
    const auto x = static_cast<long double>(indices[i]);
    const auto y = static_cast<long double>(warm_[i].us - originUs_);
    n += 1;
    const long double dx = x - mx, dy = y - my;
    mx += dx / n;
    my += dy / n;
    sxx += dx * (x - mx);
    sxy += dx * (y - my);
    syy += dy * (y - my);
  }
  return sxx > 0 ? static_cast<double>(syy - sxy * sxy / sxx) : 0;
}

void RateEstimator::add(std::int64_t timeUs, std::uint32_t refreshes) {
  const Time time{timeUs, refreshes};
  recent_[recentNext_] = time;
  recentNext_ = (recentNext_ + 1) % kRecent;
  _take(time);
}

bool RateEstimator::_startFromWaiting() {
  // The first period: the median of the intervals per refresh, which neither a missed refresh
  // nor an outlier moves.
  std::array<double, kWarmUp> periods{};
  for (int i = 1; i < kWarmUp; ++i) {
    const double gap = static_cast<double>(warm_[i].us - warm_[i - 1].us);
    periods[i - 1] = warm_[i].refreshes > 0 ? gap / warm_[i].refreshes : gap;
  }
  const double period = medianOf(periods, kWarmUp - 1);
  if (period <= 0)
    return false;
  originUs_ = warm_[0].us;
  // Interval by interval onto the grid: one interval's jitter is far from half a period, while a
  // slope from a few jittered times would misplace the later ones.
  std::array<std::int64_t, kWarmUp> indices{};
  for (int i = 1; i < kWarmUp; ++i) {
    const double gap = static_cast<double>(warm_[i].us - warm_[i - 1].us);
    indices[i] =
        indices[i - 1] + (warm_[i].refreshes > 0 ? warm_[i].refreshes : std::llround(gap / period));
  }
  // One interval's jitter can still round it the wrong way and tilt a fit this short, so each
  // uncounted interval also tries its other rounding; the grid that fits best is kept.
  for (int round = 0; round < 3; ++round) {
    double best = _warmSquares(indices);
    int bestAt = -1;
    std::int64_t bestShift = 0;
    for (int i = 1; i < kWarmUp; ++i) {
      if (warm_[i].refreshes > 0)
        continue;
      const std::int64_t step = indices[i] - indices[i - 1];
      const double gap = static_cast<double>(warm_[i].us - warm_[i - 1].us);
      const std::int64_t shift = gap / period < static_cast<double>(step) ? -1 : 1;
      if (step + shift < 0)
        continue;
      auto tried = indices;
      for (int j = i; j < kWarmUp; ++j)
        tried[j] += shift;
      const double squares = _warmSquares(tried);
      if (squares < best) {
        best = squares;
        bestAt = i;
        bestShift = shift;
      }
    }
    if (bestAt < 0)
      break;
    for (int j = bestAt; j < kWarmUp; ++j)
      indices[j] += bestShift;
  }
  _startFit();
  for (int i = 0; i < kWarmUp; ++i)
    _addToFit(indices[i], static_cast<long double>(warm_[i].us - originUs_));
  // A grid far from the median interval has taken some interval for a different count of
  // refreshes: better one more time than a fit locked onto an alias of the rate.
  if (!(sxx_ > 0))
    return false;
  const long double gridPeriod = sxy_ / sxx_;
  if (std::fabs(gridPeriod / period - 1) > kWarmUpAgreement)
    return false;
  std::array<double, kWarmUp> deviations{};
  for (int i = 0; i < kWarmUp; ++i)
    deviations[i] =
        static_cast<double>(std::fabs(static_cast<long double>(warm_[i].us - originUs_) -
                                      _fitted(static_cast<long double>(indices[i]))));
  scaleUs_ = kMadToSigma * medianOf(deviations, kWarmUp);
  const double limit = std::max(kRejectDeviations * scaleUs_, kRejectFloorUs);
  // Again on the same grid, without the times that do not fit it.
  priorPeriodUs_ = gridPeriod;
  _startFit();
  residualCount_ = 0;
  for (int i = 0; i < kWarmUp; ++i) {
    if (deviations[i] > limit)
      continue;
    _addToFit(indices[i], static_cast<long double>(warm_[i].us - originUs_));
    // The very first time has nothing before it to count from.
    if (warm_[i].refreshes == 0 && i > 0)
      allCounted_ = false;
    residuals_[residualCount_++] = deviations[i];
  }
  if (residualCount_ < kMinFrames)
    return false;
  residualNext_ = residualCount_ % kScales;
  lastIndex_ = indices[kWarmUp - 1];
  misfits_ = 0;
  judged_ = 0;
  return true;
}

void RateEstimator::_take(const Time& time) {
  if (!fitting_) {
    warm_[warmCount_++] = time;
    if (warmCount_ < kWarmUp)
      return;
    fitting_ = _startFromWaiting();
    if (fitting_) {
      warmCount_ = 0;
      return;
    }
    std::move(warm_.begin() + 1, warm_.end(), warm_.begin());
    --warmCount_;
    _startFit();
    return;
  }

  const long double y = static_cast<long double>(time.us - originUs_);
  const long double slope = n_ >= 4 && sxx_ > 0 ? sxy_ / sxx_ : priorPeriodUs_;
  // Counts from the source are exact; otherwise the nearest refresh on the fitted grid, which
  // neither accumulates one interval's jitter into the next nor cares how many were missed.
  const std::int64_t index =
      time.refreshes > 0 ? lastIndex_ + time.refreshes : std::llround((y - _fitted(0)) / slope);
  lastIndex_ = index;
  const double residual =
      static_cast<double>(std::fabs(y - _fitted(static_cast<long double>(index))));
  recentResiduals_[judged_ % kRecent] = residual;
  double limit = std::max(kRejectDeviations * scaleUs_, kRejectFloorUs);
  // An inferred refresh is always within half a period of the grid; one near the very edge is
  // as likely the neighbour's, and a grid gone wrong shows as times all over it.
  if (time.refreshes == 0)
    limit = std::min(limit, static_cast<double>(kEdgeOfPeriod * slope));
  const bool fits = residual <= limit;
  misfits_ = (misfits_ << 1) | (fits ? 0u : 1u);
  // Wraps on a multiple of the ring, long after the first 16.
  judged_ = judged_ == (1 << 30) ? kJudgedForChange : judged_ + 1;
  if (fits) {
    _addToFit(index, y);
    if (time.refreshes == 0)
      allCounted_ = false;
    residuals_[residualNext_] = residual;
    residualNext_ = (residualNext_ + 1) % kScales;
    residualCount_ = std::min(residualCount_ + 1, kScales);
    // A median over a fixed ring every few times keeps the scale's cost amortised O(1); the ring
    // is long enough that the scale does not wander with it.
    if (residualNext_ % 16 == 0)
      scaleUs_ = kMadToSigma * medianOf(residuals_, residualCount_);
  }
  if (judged_ < kJudgedForChange)
    return;
  // Counted refreshes at another rate drift off the grid and stop fitting; inferred ones stay on
  // it, but land anywhere within its periods, far wider than the jitter.
  const bool drifted =
      std::popcount(misfits_ & ((1u << kJudgedForChange) - 1)) >= kMisfitsForChange;
  const bool scattered = time.refreshes == 0 && judged_ % 4 == 0 &&
                         medianOf(recentResiduals_, kRecent) >
                             std::max(kScatterForChange * scaleUs_ / kMadToSigma, kRejectFloorUs);
  if (drifted || scattered)
    _restartFromRecent();
}

void RateEstimator::_restartFromRecent() {
  // The times since the change are most of the recent ones; the latest half starts the new fit.
  std::array<Time, kRecent / 2> latest{};
  for (int i = 0; i < kRecent / 2; ++i)
    latest[i] = recent_[(recentNext_ - kRecent / 2 + i + kRecent) % kRecent];
  fitting_ = false;
  warmCount_ = 0;
  _startFit();
  for (const auto& time : latest)
    _take(time);
}

std::optional<RateEstimate> RateEstimator::estimate() const {
  if (!fitting_ || n_ < kMinFrames || sxx_ <= 0)
    return std::nullopt;
  const long double seconds = (lastY_ - firstY_) / 1e6L;
  if (seconds < kMinSeconds)
    return std::nullopt;
  const long double slope = sxy_ / sxx_;
  if (slope <= 0)
    return std::nullopt;
  const long double df = n_ - 2;
  const long double correlation =
      lagSquares_ > 0
          ? std::clamp(lagProducts_ / lagSquares_, 0.0L, static_cast<long double>(kMaxCorrelation))
          : 0.0L;
  const long double slopeError =
      std::sqrt(ssr_ / df / sxx_ * (1 + correlation) / (1 - correlation));
  RateEstimate estimate;
  estimate.hz = static_cast<double>(1e6L / slope);
  estimate.marginHz =
      static_cast<double>(1e6L / slope * (t95(static_cast<double>(df)) * slopeError / slope));
  estimate.seconds = static_cast<double>(seconds);
  estimate.frames = static_cast<int>(n_);
  estimate.basis = allCounted_ ? RateBasis::refreshes : RateBasis::frames;
  return estimate;
}

}  // namespace app::product
