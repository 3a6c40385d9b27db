#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "engine/src/pacing/pacing_signal.h"

namespace engine {

// Real vsync through a blocking present: the end of each present is the signal. When no
// present is pending (the first frame after idling) the next tick of `idle` stands in.
class PresentPacingSignal final : public PacingSignal {
 public:
  explicit PresentPacingSignal(PacingSignal& idle) : idle_(idle) {}

  // Main thread, right after a present that waited for vsync returned.
  void presented(int64_t timeUs);

  std::optional<int64_t> wait() override;
  std::optional<int64_t> waitAfter(int64_t wantedSinceNs) override;
  void interrupt() override;

 private:
  PacingSignal& idle_;
  std::mutex mutex_;
  std::optional<int64_t> presented_;
  bool interrupted_ = false;
};

}  // namespace engine
