#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Tasks for the main thread, posted from any thread. A post wakes the platform's loop once;
// the loop then calls runPending, which runs what was queued up to then.
class MainThreadQueue {
 public:
  explicit MainThreadQueue(std::function<void()> wake) : wake_(std::move(wake)) {}

  void post(std::function<void()> task);
  // Wakes the loop without a task (e.g. a frame is due); coalesced with other wakes.
  void requestWake();
  void runPending();
  // Drops every queued task; used at shutdown, when their targets are gone.
  void clear();

 private:
  std::function<void()> wake_;
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  std::deque<std::function<void()>> running_;
  std::atomic<bool> wakePending_{false};
};

}  // namespace engine
