#include <time.h>

#include <cerrno>

#include "engine/src/pacing/monotonic_clock.h"
#include "engine/src/pacing/pacing_time.h"

namespace engine {

int64_t monotonicNowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * kNanosecondsPerSecond + now.tv_nsec;
}

int64_t monotonicNowUs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return microsecondsFrom(now.tv_sec, now.tv_nsec);
}

void sleepUntilNs(int64_t deadlineNs) {
  const timespec deadline{static_cast<time_t>(deadlineNs / kNanosecondsPerSecond),
                          static_cast<long>(deadlineNs % kNanosecondsPerSecond)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

}  // namespace engine
