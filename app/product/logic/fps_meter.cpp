#include "app/product/logic/fps_meter.h"

#include <algorithm>
#include <limits>

namespace app::product {

FpsMeter::FpsMeter() {
  // About three seconds at 360 Hz, so common rates never grow the buffer mid-run.
  samples_.reserve(1088);
  scratch_.reserve(1088);
}

void FpsMeter::setRefreshRate(double refreshHz) {
  if (refreshHz > 1)
    refreshIntervalUs_ = 1e6 / refreshHz;
  else
    refreshIntervalUs_.reset();
}

template <class Use>
void FpsMeter::forLastSecond(std::int64_t nowUs, Use use) const {
  std::int64_t cutUs = 0;  // the tool's own time between a sample and now
  bool newest = true;
  for (auto s = samples_.rbegin(); s != samples_.rend(); ++s) {
    if (s->toolsOwn) {
      cutUs += s->intervalUs;
      continue;
    }
    // A frame is of the last second when the middle of its interval is: at a steady rate
    // that is the rate's frames through jitter of up to a quarter period, where counting the
    // frames that ended in the second reads one more each time the oldest lands on its bound.
    // The newest always is.
    const std::int64_t ageUs = nowUs - s->timestampUs - cutUs;
    if (ageUs < kSecondUs && (newest || 2 * ageUs + s->intervalUs < 2 * kSecondUs))
      use(*s);
    newest = false;
  }
}

std::optional<double> FpsMeter::expectedIntervalUs() const {
  if (refreshIntervalUs_)
    return refreshIntervalUs_;
  if (!lastTimestampUs_)
    return std::nullopt;
  scratch_.clear();
  forLastSecond(*lastTimestampUs_,
                [this](const FrameSample& s) { scratch_.push_back(s.intervalUs); });
  if (scratch_.empty())
    return std::nullopt;
  // The lower median of an even count: a stream that alternates keeps its shorter interval.
  const auto middle = scratch_.begin() + static_cast<std::ptrdiff_t>((scratch_.size() - 1) / 2);
  std::nth_element(scratch_.begin(), middle, scratch_.end());
  return static_cast<double>(*middle);
}

bool FpsMeter::record(std::int64_t nowUs, bool judgeByInterval, bool toolsOwn) {
  const auto previous = lastTimestampUs_;
  lastTimestampUs_ = nowUs;
  if (!previous)
    return false;
  if (nowUs < *previous) {
    // Time went backwards (a new clock source): start a new stream rather than record a
    // negative interval or keep samples that would look as if they came from the future.
    samples_.clear();
    return false;
  }
  const std::int64_t interval = nowUs - *previous;
  // Judged against what came before it, so a long stall does not raise its own bar.
  if (judgeByInterval) {
    if (const auto expected = expectedIntervalUs();
        expected && static_cast<double>(interval) > kLateIntervals * *expected)
      countLate(1, toolsOwn);
  }
  samples_.push_back(FrameSample{nowUs, interval, toolsOwn});
  std::erase_if(samples_,
                [nowUs](const FrameSample& s) { return nowUs - s.timestampUs > kWindowUs; });
  return true;
}

void FpsMeter::countLate(std::uint64_t frames, bool toolsOwn) {
  constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  const auto add = [&](int& count) {
    count = static_cast<int>(std::min(static_cast<std::uint64_t>(count) + frames, kMost));
  };
  add(lateFrames_);
  if (toolsOwn)
    add(ownLateFrames_);
}

void FpsMeter::addFrame(std::int64_t nowUs, bool toolsOwn) {
  record(nowUs, true, toolsOwn);
}

void FpsMeter::addShownFrame(std::int64_t shownUs, std::uint32_t refreshes, bool toolsOwn) {
  if (record(shownUs, refreshes == 0, toolsOwn) && refreshes > 1)
    countLate(refreshes - 1U, toolsOwn);
}

int FpsMeter::fpsAt(std::int64_t nowUs) const {
  int count = 0;
  forLastSecond(nowUs, [&count](const FrameSample&) { ++count; });
  return count;
}

std::optional<double> FpsMeter::avgFrameMsAt(std::int64_t nowUs) const {
  std::int64_t sum = 0;
  std::int64_t count = 0;
  forLastSecond(nowUs, [&](const FrameSample& s) {
    sum += s.intervalUs;
    ++count;
  });
  if (count == 0)
    return std::nullopt;
  return static_cast<double>(sum) / static_cast<double>(count) / 1000.0;
}

std::optional<double> FpsMeter::worstFrameMs() const {
  std::optional<std::int64_t> worst;
  for (const auto& s : samples_) {
    if (!s.toolsOwn)
      worst = std::max(worst.value_or(s.intervalUs), s.intervalUs);
  }
  if (!worst)
    return std::nullopt;
  return static_cast<double>(*worst) / 1000.0;
}

void FpsMeter::reset() {
  samples_.clear();
  lastTimestampUs_.reset();
  lateFrames_ = 0;
  ownLateFrames_ = 0;
}

}  // namespace app::product
