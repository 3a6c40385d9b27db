#include "app/product/ui/measurement_guard.h"

#include <cstdint>

#include <optional>

#include "app/core/app/locale.h"
#include "app/core/ui/theme/theme_mode.h"
#include "app/product/di/display_info_provider.h"
#include "app/product/di/fps_provider.h"
#include "ui/core/media.h"
#include "ui/core/runner.h"
#include "ui/material/theme.h"
#include "ui/theme/color_scheme.h"

namespace app::product {
namespace {

// An engine without the service paces by what it calls vsync, or by a timer when it says so.
TimingSource timingSourceOf(const VelistoEngineServices& services) {
  if (services.timingSource != nullptr) {
    switch (services.timingSource(services.engine)) {
      case VL_TIMING_VBLANK:
        return TimingSource::vblank;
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
        context().runner().addPresentListener([&container](const VlFrameShown& frame) {
          container.notifier(fpsProvider).presented(frame.shownUs, frame.refreshes);
        });
  }

  void dispose() override {
    context().runner().removeDisplayListener(displayListener_);
    context().runner().removePresentListener(presentListener_);
    ui::ViewState<MeasurementGuard>::dispose();
  }

  // Rebuilt in the frame that rebuilds the whole screen for a new language, theme (each frame
  // of its blend) or window size: that frame is the tool's own.
  ui::AnyView build(ui::BuildContext& context) override {
    const ScreenLook look{ui::MediaData::of(context), ui::Theme::of(context).colorScheme,
                          context.watch(app::core::mirzolLocaleProvider),
                          context.watch(app::core::themeModeProvider)};
    if (shown_ && *shown_ != look) {
      FpsController& controller = context.notifier(fpsProvider);
      controller.markOwnFrame(controller.lastElapsedUs());
    }
    shown_ = look;
    return view().child();
  }

 private:
  // What, when it changes, has the whole screen laid out or painted anew.
  struct ScreenLook {
    ui::MediaData media;
    ui::ColorScheme colors;
    app::core::MirzolLocale locale{};
    ui::ThemeMode themeMode{};
    bool operator==(const ScreenLook&) const = default;
  };

  std::uint64_t displayListener_ = 0;
  std::uint64_t presentListener_ = 0;
  std::optional<ScreenLook> shown_;
};

}  // namespace

std::unique_ptr<ui::ViewStateBase> MeasurementGuard::createState() const {
  return std::make_unique<MeasurementGuardState>();
}

}  // namespace app::product
