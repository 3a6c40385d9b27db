/*
 * Steps through the offered refresh rates on one monitor and records a reading for each that could
 * be set. The constructor makes the first switch; the caller then polls advance(), restarts its
 * meter when told, and answers readMeter with take(), which stores the reading and switches to the
 * next rate. Whichever way the run ends, finish() asks the switcher to restore the earlier mode.
 */
#include "app/product/logic/rate_sweep.h"

#include <algorithm>

namespace app::product {

RateReading readingOf(const std::optional<RateEstimate>& estimate, const FpsMeter& meter,
                      const RefreshRational& rate, TimingSource source) {
  return {estimate, meter.lateFrames() - meter.ownLateFrames(),
          judgeRate(estimate, rate.hz(), source)};
}

RateSweep::RateSweep(RateSwitcher& switcher, std::uint64_t window, const RefreshRational& startedAt,
                     std::vector<RefreshRational> rates, std::int64_t nowUs)
    : switcher_(switcher), window_(window), startedAt_(startedAt) {
  rows_.reserve(rates.size());
  for (const RefreshRational& rate : rates)
    rows_.push_back(Row{rate, false, {}});
  tryFrom(nowUs);
}

RateSweep::~RateSweep() {
  if (running())
    cancel();
}

void RateSweep::tryFrom(std::int64_t nowUs) {
  for (; index_ < rows_.size(); ++index_) {
    const RateSwitchResult result = switcher_.switchTo(window_, rows_[index_].rate);
    // An unchanged rate is settled and measured like a new one. A refused or unoffered rate falls
    // through to the next row, keeping `switched` false.
    if (result == RateSwitchResult::switched || result == RateSwitchResult::unchanged) {
      rows_[index_].switched = true;
      phase_ = Phase::settling;
      phaseStartUs_ = nowUs;
      return;
    }
    if (result == RateSwitchResult::monitorGone) {
      monitorGone_ = true;
      finish(Phase::cancelled);
      return;
    }
  }
  finish(Phase::finished);
}

void RateSweep::finish(Phase phase) {
  phase_ = phase;
  // Back to the mode from before the first switch, whatever it was.
  switcher_.restore();
}

RateSweep::Step RateSweep::advance(std::int64_t nowUs) {
  // A late poll never skips measuring: called 10 s into settling, this only starts the measuring
  // time, which then runs in full from `nowUs`.
  if (phase_ == Phase::settling && nowUs - phaseStartUs_ >= kSettleUs) {
    phase_ = Phase::measuring;
    phaseStartUs_ = nowUs;
    return Step::restartMeter;
  }
  // The phase stays as it is, so each further call answers readMeter again until take() moves on.
  if (phase_ == Phase::measuring && nowUs - phaseStartUs_ >= kMeasureUs)
    return Step::readMeter;
  return Step::none;
}

void RateSweep::take(const RateReading& reading, std::int64_t nowUs) {
  // Measuring implies that index_ is a valid row, so this also guards the access below.
  if (phase_ != Phase::measuring)
    return;
  rows_[index_].reading = reading;
  ++index_;
  tryFrom(nowUs);
}

void RateSweep::cancel() {
  if (running())
    finish(Phase::cancelled);
}

double RateSweep::progress(std::int64_t nowUs) const {
  if (rows_.empty() || phase_ == Phase::finished)
    return 1;
  if (!running())
    return static_cast<double>(index_) / static_cast<double>(rows_.size());
  const std::int64_t perRate = kSettleUs + kMeasureUs;
  std::int64_t into = std::clamp<std::int64_t>(nowUs - phaseStartUs_, 0,
                                               phase_ == Phase::settling ? kSettleUs : kMeasureUs);
  // Measuring comes after the settling time. With 4 rates, index_ 1 and 2.5 s measured: 4.0 of 6.5
  // s, so (1 + 0.615) / 4, about 0.40.
  if (phase_ == Phase::measuring)
    into += kSettleUs;
  return (static_cast<double>(index_) + static_cast<double>(into) / static_cast<double>(perRate)) /
         static_cast<double>(rows_.size());
}

std::optional<std::size_t> RateSweep::best() const {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    if (!row.switched || row.reading.verdict.kind != VerdictKind::delivers ||
        row.reading.lateFrames > 0) {
      continue;
    }
    // Strictly greater, so of two equal rates the earlier row stays.
    if (!found || row.rate.hz() > rows_[*found].rate.hz())
      found = i;
  }
  return found;
}

}  // namespace app::product
