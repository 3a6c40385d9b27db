#include "engine/src/pacing/vsync_waiter.h"

#include "engine/src/pacing/frame_pacing.h"
#include "engine/src/pacing/pacing_signal.h"

namespace engine {

VsyncWaiter::VsyncWaiter(FramePacing& pacing, PacingSignal& signal, std::function<void()> wakeMain)
    : pacing_(pacing),
      signal_(signal),
      wakeMain_(std::move(wakeMain)),
      thread_([this] { run(); }) {}

VsyncWaiter::~VsyncWaiter() {
  pacing_.stop();
  signal_.interrupt();
  thread_.join();
}

void VsyncWaiter::run() {
  while (const std::optional<int64_t> wantedSinceNs = pacing_.waitUntilWanted()) {
    const std::optional<int64_t> frameTimeUs = signal_.waitAfter(*wantedSinceNs);
    if (!frameTimeUs)
      return;
    if (pacing_.signalled(*frameTimeUs))
      wakeMain_();
  }
}

}  // namespace engine
