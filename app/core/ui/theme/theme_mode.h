#pragma once

#include "state/container.h"
#include "state/future.h"
#include "ui/material/theme_mode.h"

namespace app::core {

// Owns the theme mode: restored from the settings at start, saved on every change.
class ThemeModeController : public state::Notifier<ui::ThemeMode> {
 public:
  // Exactly "light" or "dark" under "themeMode"; anything else follows the system.
  ui::ThemeMode build() override;
  // Switches at once and saves the mode's name, even when it is already current; the future is
  // the store's save.
  state::Future<> set(ui::ThemeMode mode);
  // system → light → dark → system.
  state::Future<> toggle();
};

extern const state::NotifierProvider<ThemeModeController> themeModeProvider;

}  // namespace app::core
