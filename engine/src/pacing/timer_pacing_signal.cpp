#include "engine/src/pacing/timer_pacing_signal.h"

#include "engine/src/pacing/monotonic_clock.h"
#include "engine/src/pacing/pacing_time.h"

namespace engine {

TimerPacingSignal::TimerPacingSignal(RefreshRate rate)
    : wanted_(rate), rate_(rate), originNs_(monotonicNowNs()) {}

void TimerPacingSignal::setRate(RefreshRate rate) {
  std::lock_guard lock(wantedMutex_);
  wanted_ = rate;
}

RefreshRate TimerPacingSignal::rate() const {
  std::lock_guard lock(wantedMutex_);
  return wanted_;
}

std::optional<int64_t> TimerPacingSignal::wait() {
  return waitAfter(monotonicNowNs());
}

std::optional<int64_t> TimerPacingSignal::waitAfter(int64_t wantedSinceNs) {
  if (interrupted_.load())
    return std::nullopt;
  if (const RefreshRate wanted = rate(); wanted != rate_) {
    originNs_ = lastDeadlineNs_ != 0 ? lastDeadlineNs_ : monotonicNowNs();
    index_ = 0;
    rate_ = wanted;
  }
  index_ = nextDeadlineIndex(originNs_, index_, wantedSinceNs, rate_);
  lastDeadlineNs_ = deadlineNs(originNs_, index_, rate_);
  // An interrupt is noticed at the latest one period later, when the sleep ends.
  sleepUntilNs(lastDeadlineNs_);
  if (interrupted_.load())
    return std::nullopt;
  // The tick's own time, as a display's vsync would give it: how late this thread woke is the
  // engine's own doing (the main thread's wake-up check sees it), not a longer refresh.
  return lastDeadlineNs_ / 1'000;
}

void TimerPacingSignal::interrupt() {
  interrupted_.store(true);
}

}  // namespace engine
