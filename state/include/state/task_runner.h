#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace state {

using Task = std::function<void()>;

// A place to run tasks later, one after another. The main-thread runner runs them on the UI
// thread between frames; the IO runner runs them on one worker thread.
class TaskRunner {
 public:
  virtual ~TaskRunner() = default;
  // Safe to call from any thread.
  virtual void post(Task task) = 0;
};

// Runs nothing by itself: tests (and the engine's main loop) drain it explicitly.
class ManualTaskRunner final : public TaskRunner {
 public:
  void post(Task task) override;
  // Runs the oldest pending task; false when none was pending.
  bool runOne();
  // Runs tasks, including ones posted while running, until none is left. Returns how many ran.
  std::size_t runUntilIdle();
  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::deque<Task> tasks_;
};

// One serial worker thread. Tasks still queued at destruction run before the thread ends,
// so a settings save that was started is never dropped half-way.
class ThreadTaskRunner final : public TaskRunner {
 public:
  ThreadTaskRunner();
  ~ThreadTaskRunner() override;
  ThreadTaskRunner(const ThreadTaskRunner&) = delete;
  ThreadTaskRunner& operator=(const ThreadTaskRunner&) = delete;

  void post(Task task) override;

 private:
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace state
