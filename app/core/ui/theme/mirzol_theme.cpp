/*
 * Builds the application's themes from one seed colour, in a standard, a high-contrast and a
 * system-colour form. forContrast chooses between them, and all three start from _base, which
 * fills in the colour scheme and the component settings. The two contrast forms then pass through
 * withContrastBorders as their last step, because it reads the finished scheme and overrides
 * values that _base has set.
 */
#include "app/core/ui/theme/mirzol_theme.h"

#include <cmath>

#include "ui/core/color.h"
#include "ui/theme/color_scheme.h"

namespace app::core {
namespace {

// WCAG relative luminance, to tell whether a contrast theme's window is dark.
double luminance(ui::Color argb) {
  // Undoes the sRGB gamma of one 0 to 255 channel, since the weights below hold only for linear
  // light.
  const auto linear = [](ui::Color channel) {
    const double c = static_cast<double>(channel) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so black gives 0 and white gives 1; the alpha bits are masked out.
  return 0.2126 * linear((argb >> 16) & 0xFF) + 0.7152 * linear((argb >> 8) & 0xFF) +
         0.0722 * linear(argb & 0xFF);
}

// Each Material role as the contrast theme's colour for that job: grounds are the window (the
// chips' the button face), what stands on them the window text, what is current or selected
// the highlight with its text, and the muted lines the grey text.
ui::ColorScheme schemeOf(const ui::SystemColors& s) {
  // The middle of linear light lies well above the middle of the channel range: a grey window of
  // 0x808080 has a luminance of about 0.22 and counts as dark, and greys turn light only from 188
  // per channel.
  const ui::Brightness brightness =
      luminance(s.window) < 0.5 ? ui::Brightness::dark : ui::Brightness::light;
  // Any role not assigned below keeps its seeded value, so the brightness has to match the window.
  ui::ColorScheme c = ui::ColorScheme::fromSeed(MirzolTheme::kSeedColor, brightness);
  // onSecondary, onTertiary and onError belong here because their partners secondary, tertiary and
  // error take the window text colour below; with the text colour on both sides they would be
  // unreadable.
  for (ui::Color* ground :
       {&c.background, &c.surface, &c.surfaceVariant, &c.surfaceDim, &c.surfaceBright,
        &c.surfaceContainerLowest, &c.surfaceContainerLow, &c.surfaceContainer,
        &c.surfaceContainerHigh, &c.secondaryContainer, &c.tertiaryContainer, &c.errorContainer,
        &c.onSecondary, &c.onTertiary, &c.onError, &c.inverseOnSurface, &c.surfaceTint, &c.shadow})
    *ground = s.window;
  c.surfaceContainerHighest = s.buttonFace;
  for (ui::Color* text :
       {&c.onBackground, &c.onSurface, &c.onSurfaceVariant, &c.onSecondaryContainer,
        &c.onTertiaryContainer, &c.onErrorContainer, &c.secondary, &c.tertiary, &c.error,
        &c.outlineVariant, &c.inverseSurface, &c.secondaryFixed, &c.secondaryFixedDim,
        &c.tertiaryFixed, &c.tertiaryFixedDim})
    *text = s.windowText;
  for (ui::Color* selected :
       {&c.primary, &c.primaryContainer, &c.inversePrimary, &c.primaryFixed, &c.primaryFixedDim})
    *selected = s.highlight;
  for (ui::Color* onSelected :
       {&c.onPrimary, &c.onPrimaryContainer, &c.onPrimaryFixed, &c.onPrimaryFixedVariant})
    *onSelected = s.highlightText;
  // The fixed secondary and tertiary grounds were set to the text colour, so what stands on them
  // takes the window colour.
  for (ui::Color* onFixed : {&c.onSecondaryFixed, &c.onSecondaryFixedVariant, &c.onTertiaryFixed,
                             &c.onTertiaryFixedVariant})
    *onFixed = s.window;
  c.outline = s.grayText;
  c.scrim = 0xFF000000u;
  return c;
}

// What both high-contrast themes share: borders where the standard theme relies on fills,
// tints and shadows.
ui::ThemeData withContrastBorders(ui::ThemeData theme) {
  // Refers to the scheme inside the local copy, so that must already hold the final colours.
  const ui::ColorScheme& scheme = theme.colorScheme;
  theme.highContrast = true;
  theme.headerBar.scrolledUnderElevation = 0;
  theme.card.border = ui::BorderSide{scheme.onSurface, 1};
  theme.divider.color = scheme.onSurface;
  return theme;
}

}  // namespace

ui::ThemeData MirzolTheme::light() {
  return _base(ui::Brightness::light);
}

ui::ThemeData MirzolTheme::dark() {
  return _base(ui::Brightness::dark);
}

ui::ThemeData MirzolTheme::forContrast(ui::Brightness brightness, const ui::Contrast& contrast) {
  if (!contrast.high)
    return _base(brightness);
  // The system's own colours win over `brightness`, which is then ignored.
  if (contrast.colors)
    return systemColors(*contrast.colors);
  return highContrast(brightness);
}

ui::ThemeData MirzolTheme::highContrast(ui::Brightness brightness) {
  return withContrastBorders(_base(brightness, 1.0));
}

ui::ThemeData MirzolTheme::systemColors(const ui::SystemColors& colors) {
  ui::ThemeData theme = _base(ui::Brightness::light);
  const ui::ColorScheme scheme = schemeOf(colors);
  // The component settings stay; only the colours change.
  const ui::ThemeData coloured = ui::ThemeData::fromScheme(scheme);
  // Replacing the scheme does not update colours already taken from it, so those are set one by
  // one below.
  theme.colorScheme = scheme;
  theme.textTheme = coloured.textTheme;
  theme.divider.color = coloured.divider.color;
  theme.pageBackground = colors.window;
  theme.headerBar.background = colors.window;
  theme.headerBar.foreground = colors.windowText;
  theme.card.color = colors.window;
  theme.link = colors.hotLight;
  return withContrastBorders(theme);
}

ui::ThemeData MirzolTheme::_base(ui::Brightness brightness, double contrastLevel) {
  const ui::ColorScheme scheme = ui::ColorScheme::fromSeed(kSeedColor, brightness, contrastLevel);
  ui::ThemeData theme = ui::ThemeData::fromScheme(scheme);
  theme.useMaterial3 = true;
  theme.pageBackground = scheme.surfaceContainerLowest;
  theme.headerBar.background = scheme.surface;
  theme.headerBar.scrolledUnderElevation = 1;
  theme.card.color = scheme.surfaceContainerLow;
  theme.card.elevation = 0;
  theme.card.radius = 12;
  // Half-transparent by default; the contrast themes replace it with a solid onSurface line.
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
