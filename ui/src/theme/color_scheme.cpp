#include "ui/theme/color_scheme.h"

#include "ui/theme/dynamic_scheme.h"
#include "ui/theme/hct.h"
#include "ui/theme/material_dynamic_colors.h"

namespace ui {

ColorScheme ColorScheme::fromSeed(std::uint32_t argbSeed, Brightness brightness,
                                  double contrastLevel) {
  const DynamicScheme scheme = DynamicScheme::tonalSpot(
      Hct::fromArgb(argbSeed | 0xFF000000u), brightness == Brightness::dark, contrastLevel);
  const auto argb = [&scheme](const DynamicColor& role) { return role.getArgb(scheme); };
  namespace roles = dynamic_colors;
  return ColorScheme{
      .brightness = brightness,
      .primary = argb(roles::primary),
      .onPrimary = argb(roles::onPrimary),
      .primaryContainer = argb(roles::primaryContainer),
      .onPrimaryContainer = argb(roles::onPrimaryContainer),
      .inversePrimary = argb(roles::inversePrimary),
      .secondary = argb(roles::secondary),
      .onSecondary = argb(roles::onSecondary),
      .secondaryContainer = argb(roles::secondaryContainer),
      .onSecondaryContainer = argb(roles::onSecondaryContainer),
      .tertiary = argb(roles::tertiary),
      .onTertiary = argb(roles::onTertiary),
      .tertiaryContainer = argb(roles::tertiaryContainer),
      .onTertiaryContainer = argb(roles::onTertiaryContainer),
      .error = argb(roles::error),
      .onError = argb(roles::onError),
      .errorContainer = argb(roles::errorContainer),
      .onErrorContainer = argb(roles::onErrorContainer),
      .background = argb(roles::background),
      .onBackground = argb(roles::onBackground),
      .surface = argb(roles::surface),
      .onSurface = argb(roles::onSurface),
      .surfaceVariant = argb(roles::surfaceVariant),
      .onSurfaceVariant = argb(roles::onSurfaceVariant),
      .surfaceDim = argb(roles::surfaceDim),
      .surfaceBright = argb(roles::surfaceBright),
      .surfaceContainerLowest = argb(roles::surfaceContainerLowest),
      .surfaceContainerLow = argb(roles::surfaceContainerLow),
      .surfaceContainer = argb(roles::surfaceContainer),
      .surfaceContainerHigh = argb(roles::surfaceContainerHigh),
      .surfaceContainerHighest = argb(roles::surfaceContainerHighest),
      .inverseSurface = argb(roles::inverseSurface),
      .inverseOnSurface = argb(roles::inverseOnSurface),
      .outline = argb(roles::outline),
      .outlineVariant = argb(roles::outlineVariant),
      .shadow = argb(roles::shadow),
      .scrim = argb(roles::scrim),
      .surfaceTint = argb(roles::surfaceTint),
      .primaryFixed = argb(roles::primaryFixed),
      .primaryFixedDim = argb(roles::primaryFixedDim),
      .onPrimaryFixed = argb(roles::onPrimaryFixed),
      .onPrimaryFixedVariant = argb(roles::onPrimaryFixedVariant),
      .secondaryFixed = argb(roles::secondaryFixed),
      .secondaryFixedDim = argb(roles::secondaryFixedDim),
      .onSecondaryFixed = argb(roles::onSecondaryFixed),
      .onSecondaryFixedVariant = argb(roles::onSecondaryFixedVariant),
      .tertiaryFixed = argb(roles::tertiaryFixed),
      .tertiaryFixedDim = argb(roles::tertiaryFixedDim),
      .onTertiaryFixed = argb(roles::onTertiaryFixed),
      .onTertiaryFixedVariant = argb(roles::onTertiaryFixedVariant),
  };
}

}  // namespace ui
