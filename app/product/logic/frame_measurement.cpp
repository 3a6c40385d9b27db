#include "app/product/logic/frame_measurement.h"

namespace app::product {

FrameMeasurement::FrameMeasurement(FpsController& fps) : fps_(fps) {}

void FrameMeasurement::frameBegan(std::int64_t frameTimeUs, bool enginesOwn) {
  (void)enginesOwn;
  if (!startUs_)
    startUs_ = frameTimeUs;
  if (source_ == TimingSource::swapChain || source_ == TimingSource::timer)
    estimator_.add(frameTimeUs, 0);
}

void FrameMeasurement::frameShown(std::int64_t shownUs, std::uint32_t refreshes) {
  if (source_ == TimingSource::display)
    estimator_.add(shownUs, refreshes);
}

void FrameMeasurement::displayRefreshed(std::int64_t refreshUs, std::uint32_t refreshes) {
  if (source_ == TimingSource::vblank)
    estimator_.add(refreshUs, refreshes);
}

void FrameMeasurement::setSource(TimingSource source) {
  if (source == source_)
    return;
  source_ = source;
  restart();
}

void FrameMeasurement::restart() {
  estimator_.reset();
}

}  // namespace app::product
