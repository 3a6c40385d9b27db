#pragma once

#include <functional>
#include <thread>

namespace engine {

class FramePacing;
class PacingSignal;

// The engine's vsync thread: while a frame is wanted it waits for the pacing signal, records
// the signal's time as the next frame's time and wakes the main thread.
class VsyncWaiter {
 public:
  VsyncWaiter(FramePacing& pacing, PacingSignal& signal, std::function<void()> wakeMain);
  // Stops and joins the thread; the signal is interrupted.
  ~VsyncWaiter();
  VsyncWaiter(const VsyncWaiter&) = delete;
  VsyncWaiter& operator=(const VsyncWaiter&) = delete;

 private:
  void run();

  FramePacing& pacing_;
  PacingSignal& signal_;
  std::function<void()> wakeMain_;
  std::thread thread_;
};

}  // namespace engine
