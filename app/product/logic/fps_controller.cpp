#include "app/product/logic/fps_controller.h"

namespace velisto {

void FpsController::tick(std::int64_t elapsedUs) {
  lastElapsedUs_ = elapsedUs;
  meter_.addFrame(elapsedUs);
  setState((state() + 1) % kTickModulus);
}

void FpsController::reset() {
  meter_.reset();
  setState(0);
}

}  // namespace velisto
