/*
 * Keeps the theme mode as notifier state and stores it by name under one settings key. Toggling
 * goes through the same setter as a direct choice, so it is saved too.
 */
#include "app/core/ui/theme/theme_mode.h"

#include <string>

#include "app/core/app/app_providers.h"

namespace app::core {
namespace {

constexpr const char* kThemeModeKey = "themeMode";

ui::ThemeMode next(ui::ThemeMode mode) {
  switch (mode) {
    case ui::ThemeMode::system:
      return ui::ThemeMode::light;
    case ui::ThemeMode::light:
      return ui::ThemeMode::dark;
    case ui::ThemeMode::dark:
      return ui::ThemeMode::system;
  }
  // Only a value outside the three cases gets here.
  return ui::ThemeMode::system;
}

}  // namespace

ui::ThemeMode ThemeModeController::build() {
  const auto saved = ref().watch(settingsServiceProvider)->getString(kThemeModeKey);
  if (saved == "light")
    return ui::ThemeMode::light;
  if (saved == "dark")
    return ui::ThemeMode::dark;
  return ui::ThemeMode::system;
}

state::Future<> ThemeModeController::set(ui::ThemeMode mode) {
  setState(mode);
  const auto settings = ref().read(settingsServiceProvider);
  // build recognises just "light" and "dark", so a saved mode comes back only under those exact
  // names.
  return settings->setString(kThemeModeKey, std::string(ui::name(mode)));
}

state::Future<> ThemeModeController::toggle() {
  return set(next(state()));
}

const state::NotifierProvider<ThemeModeController> themeModeProvider("themeModeProvider");

}  // namespace app::core
