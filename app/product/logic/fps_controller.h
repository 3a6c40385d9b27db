#pragma once

#include <cstdint>

#include "app/product/logic/fps_meter.h"
#include "app/product/logic/timing_source.h"
#include "state/container.h"

namespace app::product {

// Owns the meter; its state is a tick counter whose only meaning is that it changes once per
// frame, so every watcher is rebuilt each frame and reads fresh statistics.
//
// The frame measurement drives it, and decides what reaches the meter: each frame's tick, or,
// while the display times the frames itself, the display's frames alone, and then the ticks only
// move the motion and rebuild the figures.
class FpsController : public state::Notifier<int> {
 public:
  static constexpr int kTickModulus = 1'000'000'000;

  int build() override { return 0; }
  // A frame began `elapsedUs` after the first one measured. `toolsOwn`: the interval ending
  // here is the tool's own (see FpsMeter).
  void tick(std::int64_t elapsedUs, bool toolsOwn = false);
  // The display showed a frame at `shownUs` (the frames' clock), `refreshes` after the one before
  // (0: not said). Ignored unless the timing source is the display.
  void addShownFrame(std::int64_t shownUs, std::uint32_t refreshes, bool toolsOwn);
  // Starts the figures afresh.
  void reset();

  // The display's refresh rate, which sets the interval a frame should take (0: not known).
  void setRefreshRate(double refreshHz) { meter_.setRefreshRate(refreshHz); }
  // Where the frame times come from; a change restarts the meter, whose figures would otherwise
  // mix two kinds of time.
  void setTimingSource(TimingSource source);
  TimingSource timingSource() const { return source_; }

  const FpsMeter& meter() const { return meter_; }
  std::int64_t lastElapsedUs() const { return lastElapsedUs_; }
  // The instant the figures are taken at: the newest frame the meter holds, else the tick.
  std::int64_t measuredNowUs() const { return meter_.lastTimestampUs().value_or(lastElapsedUs_); }

 private:
  FpsMeter meter_;
  std::int64_t lastElapsedUs_ = 0;
  TimingSource source_ = TimingSource::timer;
};

}  // namespace app::product
