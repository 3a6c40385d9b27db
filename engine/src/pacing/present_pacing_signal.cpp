#include "engine/src/pacing/present_pacing_signal.h"

#include <utility>

#include "engine/src/pacing/monotonic_clock.h"

namespace engine {

void PresentPacingSignal::presented(int64_t timeUs) {
  std::lock_guard lock(mutex_);
  presented_ = timeUs;
}

std::optional<int64_t> PresentPacingSignal::wait() {
  return waitAfter(monotonicNowNs());
}

std::optional<int64_t> PresentPacingSignal::waitAfter(int64_t wantedSinceNs) {
  {
    std::lock_guard lock(mutex_);
    if (interrupted_)
      return std::nullopt;
    if (presented_)
      return std::exchange(presented_, std::nullopt);
  }
  return idle_.waitAfter(wantedSinceNs);
}

void PresentPacingSignal::interrupt() {
  {
    std::lock_guard lock(mutex_);
    interrupted_ = true;
  }
  idle_.interrupt();
}

}  // namespace engine
