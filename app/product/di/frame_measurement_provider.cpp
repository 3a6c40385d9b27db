#include "app/product/di/frame_measurement_provider.h"

#include <cstdlib>
#include <string>

#include "app/product/di/fps_provider.h"
#include "ui/core/binding.h"

namespace app::product {
namespace {

// VELISTO_FRAME_LOG names a file for the times the measurement uses; its writes go through the
// toolkit's IO runner, so there is none without a running binding.
std::unique_ptr<FrameLog> frameLogFromEnvironment() {
  const char* path = std::getenv("VELISTO_FRAME_LOG");
  ui::Binding* binding = ui::Binding::instance();
  if (path == nullptr || *path == '\0' || binding == nullptr)
    return nullptr;
  auto log = std::make_unique<FrameLog>(std::string(path), binding->ioRunner());
  if (!log->isOpen())
    return nullptr;
  return log;
}

}  // namespace

const state::Provider<std::shared_ptr<FrameMeasurement>> frameMeasurementProvider(
    "frameMeasurementProvider", [](state::Ref& ref) {
      return std::make_shared<FrameMeasurement>(ref.notifier(fpsProvider),
                                                frameLogFromEnvironment());
    });

}  // namespace app::product
