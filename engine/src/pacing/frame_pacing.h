#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace engine {

// Who may start a frame when: the main thread asks for frames and finishes them, the vsync
// waiter turns pacing signals into begin-frame times. At most one frame is in flight, and
// signals are only waited for while a frame is wanted and the window can show it.
class FramePacing {
 public:
  // `nowNs` reads the monotonic clock.
  explicit FramePacing(std::function<int64_t()> nowNs = {});

  // Main thread.
  void requestFrame();
  // The frame handed out by takeBeginFrame is finished (presented or not).
  void frameDone();
  // A minimised or hidden window: no frames, and no waiting for signals.
  void setSuspended(bool suspended);
  // The time of the frame to begin now, if the waiter delivered one.
  std::optional<int64_t> takeBeginFrame();

  // Waiter thread: blocks until a frame is wanted and tells since when (the request or the end
  // of the frame before, whichever came later, in monotonic nanoseconds); nullopt once stopped.
  std::optional<int64_t> waitUntilWanted();
  // A signal fired at `frameTimeUs`; true when it starts a frame, which the main thread then
  // takes with takeBeginFrame.
  bool signalled(int64_t frameTimeUs);

  void stop();

 private:
  bool wanted() const { return requested_ && !inFlight_ && !suspended_ && !stopped_; }
  void noteChange();

  std::function<int64_t()> nowNs_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool requested_ = false;
  bool inFlight_ = false;
  bool suspended_ = false;
  bool stopped_ = false;
  std::optional<int64_t> pending_;
  int64_t wantedSinceNs_ = 0;
};

}  // namespace engine
