#include <time.h>

#include "engine/src/monotonic_clock.h"
#include "engine/src/pacing_time.h"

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

}  // namespace engine
