#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/app/app_providers.h"
#include "app/core/app/locale.h"
#include "app/core/app/shell/mirzol_shell.h"
#include "app/core/app/shell/url_opener.h"
#include "app/core/ui/theme/mirzol_theme.h"
#include "app/core/ui/theme/theme_mode.h"
#include "state/container.h"
#include "tests/support/fake_settings.h"
#include "tests/ui/support/harness.h"
#include "ui/core/media.h"
#include "ui/core/state_scope.h"
#include "ui/material/material_application.h"
#include "ui/views/builder.h"
#include "ui/views/sized_box.h"

namespace app::core::testing {

inline AppSpec shellTestSpec() {
  return AppSpec{.id = "velisto",
                 .name = "Velisto",
                 .version = "0.1.0",
                 .vendor = "Mirzol",
                 .website = "https://mirzol.app",
                 .windowSize = {1100, 760},
                 .minimumWindowSize = {680, 480}};
}

// The application's root as the framework builds it: the maker's themes, the theme mode and the
// interface language from the state container.
inline ui::AnyView shellRoot(ui::AnyView home) {
  return ui::Builder([home](ui::BuildContext& context) -> ui::AnyView {
    const ui::ThemeMode mode = context.watch(themeModeProvider);
    const MirzolLocale locale = context.watch(mirzolLocaleProvider);
    const ui::Contrast& contrast = ui::MediaData::of(context).contrast;
    std::vector<ui::Locale> supported;
    for (const MirzolLocale each : kMirzolLocales)
      supported.push_back({std::string(name(each))});
    return ui::MaterialApplication(
        {.theme = MirzolTheme::forContrast(ui::Brightness::light, contrast),
         .darkTheme = MirzolTheme::forContrast(ui::Brightness::dark, contrast),
         .themeMode = mode,
         .locale = ui::Locale{std::string(name(locale))},
         .supportedLocales = std::move(supported),
         .home = home});
  });
}

// A shell around empty content in a 1100 × 760 window, over a fake settings store, with no
// outside language sources and links recorded instead of opened.
class ShellScene {
 public:
  ShellScene() = default;
  ShellScene(const ShellScene&) = delete;
  ShellScene& operator=(const ShellScene&) = delete;

  // Builds the state container from what is in `settings` now and shows the shell around
  // `content`.
  void show(ui::AnyView content = ui::SizedBox(std::nullopt, std::nullopt)) {
    showHome(MirzolShell(std::move(content)));
  }

  // The same with a home that brings its own shell, as the product's does.
  void showHome(ui::AnyView home) {
    std::vector<state::Override> overrides{
        appSpecProvider.overrideWithValue(spec),
        settingsServiceProvider.overrideWithValue(settingsPtr),
        localeSourcesProvider.overrideWithValue(
            LocaleSources{[] { return std::optional<std::string>(); },
                          [] { return std::optional<std::string>(); },
                          [](const std::string&) { return std::optional<std::string>(); }}),
        urlOpenerProvider.overrideWithValue(
            [this](const std::string& address) { opened.push_back(address); }),
    };
    for (const state::Override& o : extra)
      overrides.push_back(o);
    container = std::make_unique<state::Container>(std::move(overrides));
    h.show(ui::StateScope(*container, shellRoot(std::move(home))));
    h.frame();
  }

  AppSpec spec = shellTestSpec();
  state::ManualTaskRunner runner;
  std::shared_ptr<FakeSettings> settingsPtr = std::make_shared<FakeSettings>(runner);
  FakeSettings& settings = *settingsPtr;
  std::vector<std::string> opened;
  // Further providers the content needs, set before show().
  std::vector<state::Override> extra;
  std::unique_ptr<state::Container> container;  // outlives the tree in the harness
  ui::testing::Harness h{{1100, 760}};
};

}  // namespace app::core::testing
