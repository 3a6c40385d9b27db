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
  // Makes the current and every later wait return nullopt. Safe from any thread.
  virtual void interrupt() = 0;
};

}  // namespace engine
