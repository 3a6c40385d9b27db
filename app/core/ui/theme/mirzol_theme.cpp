/*
 * Builds both themes through one function, so they differ only in the brightness passed in. Seed
 * colour and brightness give a colour scheme, the scheme gives a base theme, and the assignments
 * after that adjust it.
 */
#include "app/core/ui/theme/mirzol_theme.h"

#include "ui/core/color.h"
#include "ui/theme/color_scheme.h"

namespace app::core {

ui::ThemeData MirzolTheme::light() {
  return _base(ui::Brightness::light);
}

ui::ThemeData MirzolTheme::dark() {
  return _base(ui::Brightness::dark);
}

ui::ThemeData MirzolTheme::_base(ui::Brightness brightness) {
  const ui::ColorScheme scheme = ui::ColorScheme::fromSeed(kSeedColor, brightness);
  // Replaces the whole theme, so it has to come before the single settings below.
  ui::ThemeData theme = ui::ThemeData::fromScheme(scheme);
  theme.useMaterial3 = true;
  theme.pageBackground = scheme.surfaceContainerLowest;
  theme.headerBar.background = scheme.surface;
  theme.headerBar.scrolledUnderElevation = 1;
  theme.card.color = scheme.surfaceContainerLow;
  theme.card.elevation = 0;
  theme.card.radius = 12;
  theme.card.border = ui::BorderSide{ui::withOpacity(scheme.outlineVariant, 0.5f), 1};
  theme.divider.space = 1;
  theme.input.dense = true;
  theme.input.outlined = true;
  theme.input.radius = 10;
  theme.filledButton.radius = 10;
  theme.outlinedButton.radius = 10;
  theme.textButton.radius = 10;
  return theme;
}

}  // namespace app::core
