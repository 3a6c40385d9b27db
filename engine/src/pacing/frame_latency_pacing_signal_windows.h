#pragma once

#include <windows.h>

#include <cstdint>
#include <mutex>
#include <optional>

#include "engine/src/pacing/pacing_signal.h"

namespace engine {

// The swap chain's frame-latency waitable object as the pacing signal: with a latency of 1 it
// fires when the frame presented last has reached the display. The object fires once for each
// present (and once at the start), so a wait with no present outstanding would never end: then
// the next tick of `idle` stands in.
class FrameLatencyPacingSignal final : public PacingSignal {
 public:
  // Does not take ownership of `waitable`.
  FrameLatencyPacingSignal(HANDLE waitable, PacingSignal& idle);
  ~FrameLatencyPacingSignal() override;
  FrameLatencyPacingSignal(const FrameLatencyPacingSignal&) = delete;
  FrameLatencyPacingSignal& operator=(const FrameLatencyPacingSignal&) = delete;

  // Main thread, after each present.
  void presented();

  std::optional<int64_t> wait() override;
  std::optional<int64_t> waitAfter(int64_t wantedSinceNs) override;
  void interrupt() override;

 private:
  HANDLE waitable_;
  PacingSignal& idle_;
  HANDLE interrupted_;  // manual-reset event
  std::mutex mutex_;
  int outstanding_ = 1;
};

}  // namespace engine
