#pragma once

#include <cstdint>

#include "app/product/logic/fps_meter.h"
#include "state/container.h"

namespace app::product {

// Owns the meter; its state is a tick counter whose only meaning is that it changes once per
// frame, so every watcher is rebuilt each frame and reads fresh statistics.
class FpsController : public state::Notifier<int> {
 public:
  static constexpr int kTickModulus = 1'000'000'000;

  int build() override { return 0; }
  void tick(std::int64_t elapsedUs);
  void reset();
  // The next frame is slow for the tool's own reasons (the whole screen rebuilt in another
  // language or theme): the meter restarts at the frame after it, so that frame's long interval
  // is never shown as the display's stutter. Called between frames.
  void resetAfterNextFrame();

  // The display's refresh rate, which sets the interval a frame should take (0: not known).
  void setRefreshRate(double refreshHz) { meter_.setRefreshRate(refreshHz); }

  const FpsMeter& meter() const { return meter_; }
  std::int64_t lastElapsedUs() const { return lastElapsedUs_; }

 private:
  FpsMeter meter_;
  std::int64_t lastElapsedUs_ = 0;
  // Ticks to go until the restart asked for by resetAfterNextFrame; 0 when none is due.
  int ticksUntilReset_ = 0;
};

}  // namespace app::product
