#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/src/pacing/pacing_signal.h"

namespace engine::testing {

// A pacing signal the test fires by hand; wait() blocks until it does.
class FakePacingSignal final : public PacingSignal {
 public:
  std::optional<int64_t> wait() override {
    std::unique_lock lock(mutex_);
    ++waits_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return interrupted_ || !fired_.empty(); });
    if (interrupted_)
      return std::nullopt;
    const int64_t time = fired_.front();
    fired_.pop_front();
    return time;
  }

  std::optional<int64_t> waitAfter(int64_t wantedSinceNs) override {
    {
      std::lock_guard lock(mutex_);
      wantedSince_.push_back(wantedSinceNs);
    }
    return wait();
  }

  void interrupt() override {
    std::lock_guard lock(mutex_);
    interrupted_ = true;
    changed_.notify_all();
  }

  // Blocks until the waiter has entered wait() `count` times in all, then fires once.
  void fireWhenWaiting(int count, int64_t timeUs) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return waits_ >= count; });
    fired_.push_back(timeUs);
    changed_.notify_all();
  }

  // Blocks until the waiter has entered wait() `count` times in all.
  void awaitWaits(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return waits_ >= count; });
  }

  int waits() {
    std::lock_guard lock(mutex_);
    return waits_;
  }

  // The time each waitAfter was told the frame was wanted from.
  std::vector<int64_t> wantedSince() {
    std::lock_guard lock(mutex_);
    return wantedSince_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<int64_t> fired_;
  std::vector<int64_t> wantedSince_;
  int waits_ = 0;
  bool interrupted_ = false;
};

}  // namespace engine::testing
