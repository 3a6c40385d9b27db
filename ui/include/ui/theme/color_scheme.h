#pragma once

#include <cstdint>

#include "ui/theme/brightness.h"

namespace ui {

// The Material 3 colour roles of one theme, as opaque ARGB32 colours.
struct ColorScheme {
  Brightness brightness = Brightness::light;

  std::uint32_t primary = 0;
  std::uint32_t onPrimary = 0;
  std::uint32_t primaryContainer = 0;
  std::uint32_t onPrimaryContainer = 0;
  std::uint32_t inversePrimary = 0;
  std::uint32_t secondary = 0;
  std::uint32_t onSecondary = 0;
  std::uint32_t secondaryContainer = 0;
  std::uint32_t onSecondaryContainer = 0;
  std::uint32_t tertiary = 0;
  std::uint32_t onTertiary = 0;
  std::uint32_t tertiaryContainer = 0;
  std::uint32_t onTertiaryContainer = 0;
  std::uint32_t error = 0;
  std::uint32_t onError = 0;
  std::uint32_t errorContainer = 0;
  std::uint32_t onErrorContainer = 0;
  std::uint32_t background = 0;
  std::uint32_t onBackground = 0;
  std::uint32_t surface = 0;
  std::uint32_t onSurface = 0;
  std::uint32_t surfaceVariant = 0;
  std::uint32_t onSurfaceVariant = 0;
  std::uint32_t surfaceDim = 0;
  std::uint32_t surfaceBright = 0;
  std::uint32_t surfaceContainerLowest = 0;
  std::uint32_t surfaceContainerLow = 0;
  std::uint32_t surfaceContainer = 0;
  std::uint32_t surfaceContainerHigh = 0;
  std::uint32_t surfaceContainerHighest = 0;
  std::uint32_t inverseSurface = 0;
  std::uint32_t inverseOnSurface = 0;
  std::uint32_t outline = 0;
  std::uint32_t outlineVariant = 0;
  std::uint32_t shadow = 0;
  std::uint32_t scrim = 0;
  std::uint32_t surfaceTint = 0;
  std::uint32_t primaryFixed = 0;
  std::uint32_t primaryFixedDim = 0;
  std::uint32_t onPrimaryFixed = 0;
  std::uint32_t onPrimaryFixedVariant = 0;
  std::uint32_t secondaryFixed = 0;
  std::uint32_t secondaryFixedDim = 0;
  std::uint32_t onSecondaryFixed = 0;
  std::uint32_t onSecondaryFixedVariant = 0;
  std::uint32_t tertiaryFixed = 0;
  std::uint32_t tertiaryFixedDim = 0;
  std::uint32_t onTertiaryFixed = 0;
  std::uint32_t onTertiaryFixedVariant = 0;

  // The scheme the Material 3 dynamic-colour rules derive from `argbSeed` (alpha ignored): the
  // tonal-spot variant at `contrastLevel` (-1 reduced, 0 standard, 0.5 medium, 1 high).
  static ColorScheme fromSeed(std::uint32_t argbSeed, Brightness brightness,
                              double contrastLevel = 0.0);

  bool operator==(const ColorScheme&) const = default;
};

}  // namespace ui
