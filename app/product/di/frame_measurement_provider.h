#pragma once

#include <memory>

#include "app/product/logic/frame_measurement.h"
#include "state/provider.h"

namespace app::product {

// The one measurement of the run, driving the controller of fpsProvider.
extern const state::Provider<std::shared_ptr<FrameMeasurement>> frameMeasurementProvider;

}  // namespace app::product
