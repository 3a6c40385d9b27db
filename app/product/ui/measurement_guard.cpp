#include "app/product/ui/measurement_guard.h"

#include <cstdint>

#include "app/core/app/locale.h"
#include "app/core/ui/theme/theme_mode.h"
#include "app/product/di/display_info_provider.h"
#include "app/product/di/fps_provider.h"
#include "ui/core/runner.h"

namespace app::product {
namespace {

// An engine without the service paces by what it calls vsync, or by a timer when it says so.
TimingSource timingSourceOf(const VelistoEngineServices& services) {
  if (services.timingSource != nullptr) {
    switch (services.timingSource(services.engine)) {
      case VL_TIMING_DISPLAY:
        return TimingSource::display;
      case VL_TIMING_SWAPCHAIN:
        return TimingSource::swapChain;
      default:
        return TimingSource::timer;
    }
  }
  if (services.vsyncSimulated != nullptr && services.vsyncSimulated(services.engine) == 0)
    return TimingSource::swapChain;
  return TimingSource::timer;
}

class MeasurementGuardState : public ui::ViewState<MeasurementGuard> {
 public:
  void init() override {
    state::Container& container = context().container();
    displayListener_ = context().runner().addDisplayListener([&container] {
      // The query runs again at once, so the next frame shows the new mode.
      container.notifier(displayChangesProvider).changed();
      container.notifier(fpsProvider).reset();
    });
    // The probe holds the engine's table by value: the container, and the controller in it,
    // may outlive this view and the runner; it is only asked at a tick, which needs the engine.
    container.notifier(fpsProvider).setTimingProbe([services = context().runner().services()] {
      return timingSourceOf(services);
    });
    presentListener_ =
        context().runner().addPresentListener([&container](const VlFramePresented& frame) {
          container.notifier(fpsProvider).presented(frame.presentedUs, frame.refreshes);
        });
    // A switch happens between frames; the next frame is the one that rebuilds everything.
    const auto restartAfterSwitch = [&container] {
      container.notifier(fpsProvider).resetAfterNextFrame();
    };
    locale_ = container.listen(app::core::mirzolLocaleProvider, restartAfterSwitch);
    themeMode_ = container.listen(app::core::themeModeProvider, restartAfterSwitch);
  }

  void dispose() override {
    context().runner().removeDisplayListener(displayListener_);
    context().runner().removePresentListener(presentListener_);
    locale_.reset();
    themeMode_.reset();
    ui::ViewState<MeasurementGuard>::dispose();
  }

  ui::AnyView build(ui::BuildContext&) override { return view().child(); }

 private:
  std::uint64_t displayListener_ = 0;
  std::uint64_t presentListener_ = 0;
  state::Subscription locale_;
  state::Subscription themeMode_;
};

}  // namespace

std::unique_ptr<ui::ViewStateBase> MeasurementGuard::createState() const {
  return std::make_unique<MeasurementGuardState>();
}

}  // namespace app::product
