#include "app/product/logic/fps_controller.h"

namespace app::product {

void FpsController::tick(std::int64_t elapsedUs) {
  lastElapsedUs_ = elapsedUs;
  // The first tick is the slow frame's own (its interval before it is fair); the second ends
  // the slow frame, so the meter forgets everything and keeps only its timestamp.
  if (ticksUntilReset_ > 0 && --ticksUntilReset_ == 0)
    meter_.reset();
  meter_.addFrame(elapsedUs);
  setState((state() + 1) % kTickModulus);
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
