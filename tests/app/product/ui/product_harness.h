#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/core/app/mirzol_locale.h"
#include "app/product/di/display_info_provider.h"
#include "app/product/di/fps_provider.h"
#include "app/product/di/frame_measurement_provider.h"
#include "app/product/l10n/app_strings.h"
#include "engine/app_abi.h"
#include "state/container.h"
#include "tests/ui/support/harness.h"
#include "tests/ui/support/material_app.h"
#include "ui/core/geometry.h"
#include "ui/core/state_scope.h"

namespace app::product::testing {

// The product's screens on a fake engine: English texts, a given display query, a real meter.
class ProductHarness {
 public:
  explicit ProductHarness(ui::Size window = {1100, 700}, std::vector<state::Override> extra = {},
                          app::core::MirzolLocale locale = app::core::MirzolLocale::en)
      : screen(window) {
    std::vector<state::Override> overrides;
    overrides.push_back(appStringsProvider.overrideWithValue(&appStringsFor(locale)));
    for (auto& o : extra)
      overrides.push_back(std::move(o));
    container = std::make_unique<state::Container>(std::move(overrides));
  }

  void show(ui::AnyView view, ui::ThemeMode mode = ui::ThemeMode::light) {
    screen.show(
        ui::StateScope(*container, ::ui::testing::materialApp(std::move(view), "en", mode)));
  }

  FpsController& controller() { return container->notifier(fpsProvider); }
  FrameMeasurement& measurement() { return *container->read(frameMeasurementProvider); }
  const ui::ThemeData theme = ::ui::testing::lightTheme();

  ::ui::testing::Harness screen;
  std::unique_ptr<state::Container> container;
};

inline state::Override displayIs(std::optional<DisplayInfo> info) {
  return displayInfoProvider.overrideWithValue(std::move(info));
}

}  // namespace app::product::testing
