#include "state/task_runner.h"

#include <utility>

namespace state {

void ManualTaskRunner::post(Task task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

bool ManualTaskRunner::runOne() {
  Task task;
  {
    std::lock_guard lock(mutex_);
    if (tasks_.empty())
      return false;
    task = std::move(tasks_.front());
    tasks_.pop_front();
  }
  task();
  return true;
}

std::size_t ManualTaskRunner::runUntilIdle() {
  std::size_t ran = 0;
  while (runOne())
    ++ran;
  return ran;
}

std::size_t ManualTaskRunner::pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

ThreadTaskRunner::ThreadTaskRunner() : worker_([this] { loop(); }) {}

ThreadTaskRunner::~ThreadTaskRunner() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void ThreadTaskRunner::post(Task task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void ThreadTaskRunner::loop() {
  for (;;) {
    Task task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (tasks_.empty())
        return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

}  // namespace state
