#include "app/product/logic/fps_controller.h"

namespace app::product {

void FpsController::tick(std::int64_t elapsedUs) {
  lastElapsedUs_ = elapsedUs;
  if (probe_) {
    if (const TimingSource source = probe_(); source != source_) {
      source_ = source;
      meter_.reset();
    }
  }
  // The first tick is the slow frame's own (its interval before it is fair); the second ends
  // the slow frame, so the meter forgets everything and keeps only its timestamp.
  if (ticksUntilReset_ > 0 && --ticksUntilReset_ == 0)
    meter_.reset();
  if (source_ != TimingSource::display)
    meter_.addFrame(elapsedUs);
  setState((state() + 1) % kTickModulus);
}

void FpsController::presented(std::int64_t shownUs, std::uint32_t refreshes) {
  if (source_ == TimingSource::display)
    meter_.addShownFrame(shownUs, refreshes);
}

void FpsController::reset() {
  ticksUntilReset_ = 0;
  meter_.reset();
  setState(0);
}

void FpsController::resetAfterNextFrame() {
  ticksUntilReset_ = 2;
}

}  // namespace app::product
