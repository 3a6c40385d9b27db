#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>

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
  // Starts the figures afresh; the first interval after it is the tool's own, since the frame
  // that shows the reset is rebuilt for it.
  void reset();
  // The frame that began at `frameUs` (the ticks' clock; the current frame's is lastElapsedUs)
  // is the tool's own: made long by its own work (the whole screen rebuilt, relaid out or
  // repainted). Every interval that overlaps it, up to the next tick, by the ticks or by the
  // display's own timing, stays out of the figures. The one place where frames are so marked.
  void markOwnFrame(std::int64_t frameUs);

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
  // From the start of one of the tool's own frames to the tick after it.
  struct OwnSpan {
    std::int64_t beginUs = 0;
    std::int64_t endUs = std::numeric_limits<std::int64_t>::max();  // open until the next tick
  };
  // Whether the interval from `fromUs` to `toUs` overlaps one of the tool's own frames.
  bool overlapsOwn(std::optional<std::int64_t> fromUs, std::int64_t toUs) const;

  FpsMeter meter_;
  std::int64_t lastElapsedUs_ = 0;
  // The latest spans, newest last: the display's account of a frame comes a few refreshes after
  // its tick, so a span is kept until later ones push it out.
  std::array<OwnSpan, 4> ownSpans_{};
  std::size_t ownSpanCount_ = 0;
  bool ownFromNextTick_ = false;
  std::function<TimingSource()> probe_;
  TimingSource source_ = TimingSource::timer;
};

}  // namespace app::product
