#pragma once

#include <cstdint>
#include <functional>

#include "app/product/logic/fps_meter.h"
#include "app/product/logic/timing_source.h"
#include "state/container.h"

namespace app::product {

// Owns the meter; its state is a tick counter whose only meaning is that it changes once per
// frame, so every watcher is rebuilt each frame and reads fresh statistics.
//
// The meter hears of each frame from the tick, or, while the display times the frames itself,
// from `presented` alone: then the ticks only move the motion and rebuild the figures.
class FpsController : public state::Notifier<int> {
 public:
  static constexpr int kTickModulus = 1'000'000'000;

  int build() override { return 0; }
  void tick(std::int64_t elapsedUs);
  // The display showed a frame at `shownUs` (the ticks' clock), `refreshes` after the one before
  // (0: not said). Ignored unless the timing source is the display.
  void presented(std::int64_t shownUs, std::uint32_t refreshes);
  void reset();
  // The next frame is slow for the tool's own reasons (the whole screen rebuilt in another
  // language or theme): the meter restarts at the frame after it, so that frame's long interval
  // is never shown as the display's stutter. Called between frames.
  void resetAfterNextFrame();

  // The display's refresh rate, which sets the interval a frame should take (0: not known).
  void setRefreshRate(double refreshHz) { meter_.setRefreshRate(refreshHz); }
  // Asked at each tick where the frame times come from; a change restarts the meter, whose
  // figures would otherwise mix two kinds of time. Without one, the ticks are all there is.
  void setTimingProbe(std::function<TimingSource()> probe) { probe_ = std::move(probe); }
  TimingSource timingSource() const { return source_; }

  const FpsMeter& meter() const { return meter_; }
  std::int64_t lastElapsedUs() const { return lastElapsedUs_; }
  // The instant the figures are taken at: the newest frame the meter holds, else the tick.
  std::int64_t measuredNowUs() const { return meter_.lastTimestampUs().value_or(lastElapsedUs_); }

 private:
  FpsMeter meter_;
  std::int64_t lastElapsedUs_ = 0;
  // Ticks to go until the restart asked for by resetAfterNextFrame; 0 when none is due.
  int ticksUntilReset_ = 0;
  std::function<TimingSource()> probe_;
  TimingSource source_ = TimingSource::timer;
};

}  // namespace app::product
