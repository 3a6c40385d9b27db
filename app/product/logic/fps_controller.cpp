/*
 * Routes frame times to the meter by timing source, so ticks and display-timed frames never mix
 * there, and moves a counter that makes watchers rebuild.
 */
#include "app/product/logic/fps_controller.h"

namespace app::product {

void FpsController::tick(std::int64_t elapsedUs, bool toolsOwn) {
  lastElapsedUs_ = elapsedUs;
  if (source_ != TimingSource::display)
    meter_.addFrame(elapsedUs, toolsOwn);
  // Changed after the meter is fed, so watchers find this frame; 999999999 wraps to 0.
  setState((state() + 1) % kTickModulus);
}

void FpsController::addShownFrame(std::int64_t shownUs, std::uint32_t refreshes, bool toolsOwn) {
  if (source_ == TimingSource::display)
    meter_.addShownFrame(shownUs, refreshes, toolsOwn);
}

void FpsController::setTimingSource(TimingSource source) {
  if (source == source_)
    return;
  source_ = source;
  meter_.reset();
}

void FpsController::reset() {
  meter_.reset();
  setState(0);
}

}  // namespace app::product
