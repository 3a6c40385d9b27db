#include "engine/src/pacing/frame_latency_pacing_signal_windows.h"

#include "engine/src/pacing/monotonic_clock.h"

namespace engine {

FrameLatencyPacingSignal::FrameLatencyPacingSignal(HANDLE waitable, PacingSignal& idle)
    : waitable_(waitable), idle_(idle), interrupted_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

FrameLatencyPacingSignal::~FrameLatencyPacingSignal() {
  if (interrupted_ != nullptr)
    CloseHandle(interrupted_);
}

void FrameLatencyPacingSignal::presented() {
  std::lock_guard lock(mutex_);
  ++outstanding_;
}

std::optional<int64_t> FrameLatencyPacingSignal::wait() {
  return waitAfter(monotonicNowNs());
}

std::optional<int64_t> FrameLatencyPacingSignal::waitAfter(int64_t wantedSinceNs) {
  {
    std::lock_guard lock(mutex_);
    if (outstanding_ == 0)
      return idle_.waitAfter(wantedSinceNs);
    --outstanding_;
  }
  const HANDLE handles[2] = {interrupted_, waitable_};
  // The interrupt comes first, so it wins when both are set.
  const DWORD woken = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
  if (woken != WAIT_OBJECT_0 + 1)
    return std::nullopt;
  return monotonicNowUs();
}

void FrameLatencyPacingSignal::interrupt() {
  SetEvent(interrupted_);
  idle_.interrupt();
}

}  // namespace engine
