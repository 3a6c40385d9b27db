#include "app/product/di/frame_measurement_provider.h"

#include "app/product/di/fps_provider.h"

namespace app::product {

const state::Provider<std::shared_ptr<FrameMeasurement>> frameMeasurementProvider(
    "frameMeasurementProvider", [](state::Ref& ref) {
      return std::make_shared<FrameMeasurement>(ref.notifier(fpsProvider));
    });

}  // namespace app::product
