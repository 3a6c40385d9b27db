#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "engine/src/pacing/pacing_signal.h"
#include "engine/src/pacing/refresh_rate.h"

namespace engine {

// A simulated vsync for platforms without one: ticks on a fixed grid of absolute deadlines at
// the display's exact rate, so it never drifts; a wait ends at the next tick after now (or after
// the time the frame was wanted from, at once when that tick has passed) and returns that tick's
// time. A new rate starts a new grid from the last tick.
class TimerPacingSignal final : public PacingSignal {
 public:
  explicit TimerPacingSignal(RefreshRate rate);

  std::optional<int64_t> wait() override;
  std::optional<int64_t> waitAfter(int64_t wantedSinceNs) override;
  void interrupt() override;

  // Any thread; the next wait ticks at `rate`.
  void setRate(RefreshRate rate);
  RefreshRate rate() const;
  // The deadline the last wait slept until, in nanoseconds.
  int64_t lastDeadlineNs() const { return lastDeadlineNs_; }

 private:
  mutable std::mutex wantedMutex_;  // a rate is two numbers, set from another thread
  RefreshRate wanted_;
  RefreshRate rate_;  // the grid's, on the waiting thread
  int64_t originNs_;
  int64_t index_ = 0;
  int64_t lastDeadlineNs_ = 0;
  std::atomic<bool> interrupted_{false};
};

}  // namespace engine
