/*
 * Runs posted tasks one at a time on a thread that sleeps on a condition variable until a task or
 * a stop request wakes it.
 */
#include "engine/src/system/serial_worker.h"

namespace engine {

SerialWorker::SerialWorker() : thread_([this] { run(); }) {}

void SerialWorker::stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_)
      return;
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
  std::lock_guard lock(mutex_);
  stopped_ = true;
}

void SerialWorker::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopped_)
      return;
    tasks_.push_back(std::move(task));
  }
  changed_.notify_all();
}

void SerialWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty())
      return;
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    // Unlocked while the task runs, so a task can itself call post() without deadlocking on the
    // mutex.
    lock.unlock();
    task();
    lock.lock();
  }
}

}  // namespace engine
