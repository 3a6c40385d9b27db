#include "app/product/ui/measurement_guard.h"

#include <optional>

#include "app/core/app/locale.h"
#include "app/core/ui/theme/theme_mode.h"
#include "app/product/di/display_info_provider.h"
#include "app/product/di/frame_measurement_provider.h"
#include "app/product/ui/frame_feed.h"
#include "ui/core/media.h"
#include "ui/core/runner.h"
#include "ui/material/theme.h"
#include "ui/theme/color_scheme.h"

namespace app::product {
namespace {

class MeasurementGuardState : public ui::ViewState<MeasurementGuard> {
 public:
  void init() override {
    state::Container& container = context().container();
    displayListener_ = context().runner().addDisplayListener([&container] {
      // The query runs again at once, so the next frame shows the new mode.
      container.notifier(displayChangesProvider).changed();
      container.read(frameMeasurementProvider)->restart();
    });
  }

  // Rebuilt in the frame that rebuilds the whole screen for a new language, theme (each frame
  // of its blend) or window size: that frame is the tool's own.
  ui::AnyView build(ui::BuildContext& context) override {
    const ScreenLook look{ui::MediaData::of(context), ui::Theme::of(context).colorScheme,
                          context.watch(app::core::mirzolLocaleProvider),
                          context.watch(app::core::themeModeProvider)};
    if (shown_ && *shown_ != look)
      context.read(frameMeasurementProvider)->markOwnFrame();
    shown_ = look;
    return FrameFeed(view().child());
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

  state::Subscription displayListener_;
  std::optional<ScreenLook> shown_;
};

}  // namespace

std::unique_ptr<ui::ViewStateBase> MeasurementGuard::createState() const {
  return std::make_unique<MeasurementGuardState>();
}

}  // namespace app::product
