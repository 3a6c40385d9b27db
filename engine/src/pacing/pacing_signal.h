#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// The display's pacing signal as the vsync waiter sees it.
class PacingSignal {
 public:
  virtual ~PacingSignal() = default;
  // Blocks until the next signal and returns the monotonic time in microseconds at which it
  // fired; nullopt once interrupted.
  virtual std::optional<int64_t> wait() = 0;
  // The same for a frame wanted since `wantedSinceNs` (monotonic): a signal that ticks on its
  // own grid takes the first tick after that time, not after the moment the waiting thread got
  // round to asking, so the waiter's own wake-up never costs a refresh.
  virtual std::optional<int64_t> waitAfter(int64_t wantedSinceNs) {
    (void)wantedSinceNs;
    return wait();
  }
  // Makes the current and every later wait return nullopt. Safe from any thread.
  virtual void interrupt() = 0;
};

}  // namespace engine
