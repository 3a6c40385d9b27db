#include "engine/src/core/main_thread_queue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  requestWake();
}

void MainThreadQueue::requestWake() {
  if (!wakePending_.exchange(true))
    wake_();
}

void MainThreadQueue::runPending() {
  // Cleared first: a post from a running task must wake the loop again.
  wakePending_.store(false);
  {
    std::lock_guard lock(mutex_);
    running_.swap(tasks_);
  }
  while (!running_.empty()) {
    std::function<void()> task = std::move(running_.front());
    running_.pop_front();
    task();
  }
}

void MainThreadQueue::clear() {
  std::lock_guard lock(mutex_);
  tasks_.clear();
}

}  // namespace engine
