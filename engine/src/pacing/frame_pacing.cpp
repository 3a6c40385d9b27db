#include "engine/src/pacing/frame_pacing.h"

#include <utility>

#include "engine/src/pacing/monotonic_clock.h"

namespace engine {

FramePacing::FramePacing(std::function<int64_t()> nowNs)
    : nowNs_(nowNs ? std::move(nowNs) : std::function<int64_t()>(&monotonicNowNs)) {}

void FramePacing::noteChange() {
  // Read on the main thread as the frame becomes wanted: the waiter may run much later.
  if (wanted())
    wantedSinceNs_ = nowNs_();
  changed_.notify_all();
}

void FramePacing::requestFrame() {
  std::lock_guard lock(mutex_);
  const bool was = wanted();
  requested_ = true;
  if (!was)
    noteChange();
}

void FramePacing::frameDone() {
  std::lock_guard lock(mutex_);
  inFlight_ = false;
  noteChange();
}

void FramePacing::setSuspended(bool suspended) {
  std::lock_guard lock(mutex_);
  suspended_ = suspended;
  noteChange();
}

std::optional<int64_t> FramePacing::takeBeginFrame() {
  std::lock_guard lock(mutex_);
  return std::exchange(pending_, std::nullopt);
}

std::optional<int64_t> FramePacing::waitUntilWanted() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stopped_ || wanted(); });
  if (stopped_)
    return std::nullopt;
  return wantedSinceNs_;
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
  noteChange();
}

}  // namespace engine
