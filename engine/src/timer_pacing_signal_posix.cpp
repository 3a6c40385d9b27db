#include <cerrno>
#include <ctime>

#include "engine/src/monotonic_clock.h"
#include "engine/src/pacing_time.h"
#include "engine/src/timer_pacing_signal.h"

namespace engine {

TimerPacingSignal::TimerPacingSignal(int64_t millihertz)
    : millihertz_(millihertz), originNs_(monotonicNowNs()) {}

std::optional<int64_t> TimerPacingSignal::wait() {
  if (interrupted_.load())
    return std::nullopt;
  index_ = nextDeadlineIndex(originNs_, index_, monotonicNowNs(), millihertz_);
  lastDeadlineNs_ = deadlineNs(originNs_, index_, millihertz_);
  const timespec deadline{static_cast<time_t>(lastDeadlineNs_ / kNanosecondsPerSecond),
                          static_cast<long>(lastDeadlineNs_ % kNanosecondsPerSecond)};
  // An interrupt is noticed at the latest one period later, when the sleep ends.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
  if (interrupted_.load())
    return std::nullopt;
  return monotonicNowUs();
}

void TimerPacingSignal::interrupt() {
  interrupted_.store(true);
}

}  // namespace engine
