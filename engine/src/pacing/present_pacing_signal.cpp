#include "engine/src/pacing/present_pacing_signal.h"

#include <utility>

namespace engine {

void PresentPacingSignal::presented(int64_t timeUs) {
  std::lock_guard lock(mutex_);
  presented_ = timeUs;
}

std::optional<int64_t> PresentPacingSignal::wait() {
  {
    std::lock_guard lock(mutex_);
    if (interrupted_)
      return std::nullopt;
    if (presented_)
      return std::exchange(presented_, std::nullopt);
  }
  return idle_.wait();
}

void PresentPacingSignal::interrupt() {
  {
    std::lock_guard lock(mutex_);
    interrupted_ = true;
  }
  idle_.interrupt();
}

}  // namespace engine
