#include "ui/material/theme_data.h"

#include <array>

#include "ui/core/color.h"

namespace ui {
namespace {

constexpr std::array kColorRoles = {
    &ColorScheme::primary,
    &ColorScheme::onPrimary,
    &ColorScheme::primaryContainer,
    &ColorScheme::onPrimaryContainer,
    &ColorScheme::inversePrimary,
    &ColorScheme::secondary,
    &ColorScheme::onSecondary,
    &ColorScheme::secondaryContainer,
    &ColorScheme::onSecondaryContainer,
    &ColorScheme::tertiary,
    &ColorScheme::onTertiary,
    &ColorScheme::tertiaryContainer,
    &ColorScheme::onTertiaryContainer,
    &ColorScheme::error,
    &ColorScheme::onError,
    &ColorScheme::errorContainer,
    &ColorScheme::onErrorContainer,
    &ColorScheme::background,
    &ColorScheme::onBackground,
    &ColorScheme::surface,
    &ColorScheme::onSurface,
    &ColorScheme::surfaceVariant,
    &ColorScheme::onSurfaceVariant,
    &ColorScheme::surfaceDim,
    &ColorScheme::surfaceBright,
    &ColorScheme::surfaceContainerLowest,
    &ColorScheme::surfaceContainerLow,
    &ColorScheme::surfaceContainer,
    &ColorScheme::surfaceContainerHigh,
    &ColorScheme::surfaceContainerHighest,
    &ColorScheme::inverseSurface,
    &ColorScheme::inverseOnSurface,
    &ColorScheme::outline,
    &ColorScheme::outlineVariant,
    &ColorScheme::shadow,
    &ColorScheme::scrim,
    &ColorScheme::surfaceTint,
    &ColorScheme::primaryFixed,
    &ColorScheme::primaryFixedDim,
    &ColorScheme::onPrimaryFixed,
    &ColorScheme::onPrimaryFixedVariant,
    &ColorScheme::secondaryFixed,
    &ColorScheme::secondaryFixedDim,
    &ColorScheme::onSecondaryFixed,
    &ColorScheme::onSecondaryFixedVariant,
    &ColorScheme::tertiaryFixed,
    &ColorScheme::tertiaryFixedDim,
    &ColorScheme::onTertiaryFixed,
    &ColorScheme::onTertiaryFixedVariant,
};

std::optional<BorderSide> lerpBorder(const std::optional<BorderSide>& a,
                                     const std::optional<BorderSide>& b, float t) {
  if (!a || !b)
    return t < 0.5f ? a : b;
  return BorderSide{lerpColor(a->color, b->color, t), ui::lerp(a->width, b->width, t)};
}

}  // namespace

ThemeData ThemeData::fromScheme(const ColorScheme& scheme) {
  ThemeData theme;
  theme.colorScheme = scheme;
  theme.textTheme = TextTheme::material3(scheme.onSurface);
  theme.pageBackground = scheme.surface;
  theme.headerBar = {.background = scheme.surface, .foreground = scheme.onSurface};
  theme.card = {.color = scheme.surfaceContainerLow};
  theme.divider = {.color = scheme.outlineVariant};
  theme.link = scheme.primary;
  return theme;
}

std::optional<BorderSide> ThemeData::contrastBorder() const {
  if (!highContrast)
    return std::nullopt;
  return BorderSide{colorScheme.onSurface, 1};
}

ThemeData ThemeData::withTextScale(float factor) const {
  if (factor == 1)
    return *this;
  ThemeData result = *this;
  result.textTheme = textTheme.scaled(factor);
  return result;
}

ThemeData ThemeData::lerp(const ThemeData& a, const ThemeData& b, float t) {
  // Settings that cannot be blended switch half-way; colours and sizes blend.
  ThemeData result = t < 0.5f ? a : b;
  result.colorScheme.brightness = t < 0.5f ? a.colorScheme.brightness : b.colorScheme.brightness;
  for (auto role : kColorRoles)
    result.colorScheme.*role = lerpColor(a.colorScheme.*role, b.colorScheme.*role, t);
  result.textTheme = TextTheme::lerp(a.textTheme, b.textTheme, t);
  result.pageBackground = lerpColor(a.pageBackground, b.pageBackground, t);
  result.headerBar.background = lerpColor(a.headerBar.background, b.headerBar.background, t);
  result.headerBar.foreground = lerpColor(a.headerBar.foreground, b.headerBar.foreground, t);
  result.card.color = lerpColor(a.card.color, b.card.color, t);
  result.card.border = lerpBorder(a.card.border, b.card.border, t);
  result.divider.color = lerpColor(a.divider.color, b.divider.color, t);
  result.link = lerpColor(a.link, b.link, t);
  return result;
}

}  // namespace ui
