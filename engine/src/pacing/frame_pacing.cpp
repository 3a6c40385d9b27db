#include "engine/src/pacing/frame_pacing.h"

#include <utility>

namespace engine {

void FramePacing::requestFrame() {
  std::lock_guard lock(mutex_);
  requested_ = true;
  changed_.notify_all();
}

void FramePacing::frameDone() {
  std::lock_guard lock(mutex_);
  inFlight_ = false;
  changed_.notify_all();
}

void FramePacing::setSuspended(bool suspended) {
  std::lock_guard lock(mutex_);
  suspended_ = suspended;
  changed_.notify_all();
}

std::optional<int64_t> FramePacing::takeBeginFrame() {
  std::lock_guard lock(mutex_);
  return std::exchange(pending_, std::nullopt);
}

bool FramePacing::waitUntilWanted() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stopped_ || wanted(); });
  return !stopped_;
}

bool FramePacing::signalled(int64_t frameTimeUs) {
  std::lock_guard lock(mutex_);
  // Suspended or stopped while the waiter slept: the signal starts nothing.
  if (!wanted())
    return false;
  requested_ = false;
  inFlight_ = true;
  pending_ = frameTimeUs;
  return true;
}

void FramePacing::stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  changed_.notify_all();
}

}  // namespace engine
