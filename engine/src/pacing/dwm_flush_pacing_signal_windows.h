#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "engine/src/pacing/pacing_signal.h"

namespace engine {

// The compositor's vsync through DwmFlush, which returns when the compositor has presented.
class DwmFlushPacingSignal final : public PacingSignal {
 public:
  std::optional<int64_t> wait() override;
  void interrupt() override { interrupted_.store(true); }

 private:
  std::atomic<bool> interrupted_{false};
};

// Whether DwmFlush really waits for the display: some systems (Wine) return at once, and pacing
// on it would spin. Takes a few frames.
bool dwmFlushWaits();

}  // namespace engine
