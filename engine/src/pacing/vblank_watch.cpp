#include "engine/src/pacing/vblank_watch.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace engine {

struct VblankWatch::Shared {
  std::unique_ptr<VblankOutput> output;
  Deliver deliver;
  Clock now;

  mutable std::mutex mutex;
  std::condition_variable finishedChanged;
  bool stopped = false;
  bool finished = false;
  mutable bool dropped = false;
  int steady = 0;
  int64_t periodUs = 0;
  int64_t lastWakeUs = 0;
};

VblankWatch::VblankWatch(std::unique_ptr<VblankOutput> output, Deliver deliver, Clock now)
    : shared_(std::make_shared<Shared>()) {
  shared_->output = std::move(output);
  shared_->deliver = std::move(deliver);
  shared_->now = std::move(now);
  shared_->lastWakeUs = shared_->now();
  // Detached: a wait on the output can't be interrupted, and stopping must not sit it out.
  std::thread(&VblankWatch::run, shared_).detach();
}

VblankWatch::~VblankWatch() {
  std::unique_lock lock(shared_->mutex);
  shared_->stopped = true;
  // A thread between two waits ends now; one inside a wait is not waited for.
  shared_->finishedChanged.wait_for(lock, std::chrono::milliseconds(2),
                                    [this] { return shared_->finished; });
}

bool VblankWatch::trusted() const {
  std::lock_guard lock(shared_->mutex);
  if (!shared_->dropped && shared_->now() - shared_->lastWakeUs > kStallUs)
    shared_->dropped = true;
  return !shared_->dropped && shared_->steady >= kSteadyWakes;
}

bool VblankWatch::dropped() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->dropped;
}

int64_t VblankWatch::periodUs() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->periodUs;
}

void VblankWatch::run(std::shared_ptr<Shared> shared) {
  Shared& s = *shared;
  std::optional<int64_t> lastUs;
  int atOnce = 0;
  int failures = 0;
  int misfits = 0;  // implausible periods in a row since trusted
  for (;;) {
    {
      std::lock_guard lock(s.mutex);
      if (s.stopped || s.dropped)
        break;
    }
    const std::optional<VblankWake> wake = s.output->wait();
    std::lock_guard lock(s.mutex);
    if (s.stopped || s.dropped)
      break;
    if (!wake) {
      if (++failures >= kStrikes) {
        s.dropped = true;
        break;
      }
      continue;
    }
    failures = 0;
    if (!lastUs) {
      lastUs = wake->timeUs;
      s.lastWakeUs = wake->timeUs;
      continue;
    }
    const int64_t intervalUs = wake->timeUs - *lastUs;
    if (intervalUs < kAtOnceUs) {
      // Kept apart from the last real blank, so one early return spoils no period.
      if (++atOnce >= kStrikes) {
        s.dropped = true;
        break;
      }
      continue;
    }
    atOnce = 0;
    if (intervalUs > kStallUs) {
      s.dropped = true;
      break;
    }
    uint32_t refreshes = wake->refreshes;
    if (refreshes == 0) {
      // A blank the thread slept through is counted from the running period.
      refreshes = 1;
      if (s.periodUs > 0)
        refreshes =
            static_cast<uint32_t>(std::max<int64_t>(1, (intervalUs + s.periodUs / 2) / s.periodUs));
    }
    const int64_t singleUs = intervalUs / refreshes;
    const bool inBounds = singleUs >= kShortestPeriodUs && singleUs <= kLongestPeriodUs;
    if (inBounds && s.periodUs > 0 && std::llabs(singleUs - s.periodUs) <= s.periodUs / 10) {
      s.periodUs += (singleUs - s.periodUs) / 8;
      misfits = 0;
      if (s.steady < kSteadyWakes)
        ++s.steady;
    } else if (s.steady >= kSteadyWakes && ++misfits < kStrikes) {
      // One wake-up the scheduler held back is no new rate: the period stays, and so does trust.
    } else {
      // A first period, wild ones in a row, or a new rate: trust is earned again from here.
      misfits = 0;
      s.steady = 0;
      s.periodUs = inBounds ? singleUs : 0;
    }
    lastUs = wake->timeUs;
    s.lastWakeUs = wake->timeUs;
    if (s.steady >= kSteadyWakes)
      s.deliver(VlRefresh{wake->timeUs, refreshes});
  }
  // Let go of the output here: a watch that gave up holds no device for the rest of its life.
  s.output.reset();
  std::lock_guard lock(s.mutex);
  s.finished = true;
  s.finishedChanged.notify_all();
}

uint32_t chooseTimingSource(bool vblankTrusted, bool displayTimed, bool vsyncSimulated) {
  if (vblankTrusted)
    return VL_TIMING_VBLANK;
  if (displayTimed)
    return VL_TIMING_DISPLAY;
  return vsyncSimulated ? VL_TIMING_TIMER : VL_TIMING_SWAPCHAIN;
}

}  // namespace engine
