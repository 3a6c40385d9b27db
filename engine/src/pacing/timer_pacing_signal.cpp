#include "engine/src/pacing/timer_pacing_signal.h"

#include "engine/src/pacing/monotonic_clock.h"
#include "engine/src/pacing/pacing_time.h"

namespace engine {

TimerPacingSignal::TimerPacingSignal(int64_t millihertz)
    : wanted_(millihertz), millihertz_(millihertz), originNs_(monotonicNowNs()) {}

std::optional<int64_t> TimerPacingSignal::wait() {
  if (interrupted_.load())
    return std::nullopt;
  if (const int64_t wanted = wanted_.load(); wanted > 0 && wanted != millihertz_) {
    originNs_ = lastDeadlineNs_ != 0 ? lastDeadlineNs_ : monotonicNowNs();
    index_ = 0;
    millihertz_ = wanted;
  }
  index_ = nextDeadlineIndex(originNs_, index_, monotonicNowNs(), millihertz_);
  lastDeadlineNs_ = deadlineNs(originNs_, index_, millihertz_);
  // An interrupt is noticed at the latest one period later, when the sleep ends.
  sleepUntilNs(lastDeadlineNs_);
  if (interrupted_.load())
    return std::nullopt;
  return monotonicNowUs();
}

void TimerPacingSignal::interrupt() {
  interrupted_.store(true);
}

}  // namespace engine
