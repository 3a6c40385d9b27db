#pragma once

#include <atomic>
#include <cstdint>

#include "engine/src/pacing/pacing_signal.h"

namespace engine {

// A simulated vsync for platforms without one: ticks on a fixed grid of absolute deadlines at
// the display's rate, so it never drifts; a wait always ends at the next tick after now. A new
// rate starts a new grid from the last tick.
class TimerPacingSignal final : public PacingSignal {
 public:
  explicit TimerPacingSignal(int64_t millihertz);

  std::optional<int64_t> wait() override;
  void interrupt() override;

  // Any thread; the next wait ticks at `millihertz`.
  void setMillihertz(int64_t millihertz) { wanted_.store(millihertz); }
  int64_t millihertz() const { return wanted_.load(); }
  // The deadline the last wait slept until, in nanoseconds.
  int64_t lastDeadlineNs() const { return lastDeadlineNs_; }

 private:
  std::atomic<int64_t> wanted_;
  int64_t millihertz_;  // the grid's, on the waiting thread
  int64_t originNs_;
  int64_t index_ = 0;
  int64_t lastDeadlineNs_ = 0;
  std::atomic<bool> interrupted_{false};
};

}  // namespace engine
