#pragma once

#include <span>

#include "ui/theme/dynamic_color.h"

// The Material 3 colour roles as dynamic-colour rules, as the tonal-spot variant defines them.
namespace ui::dynamic_colors {

extern const DynamicColor background;
extern const DynamicColor onBackground;
extern const DynamicColor surface;
extern const DynamicColor surfaceDim;
extern const DynamicColor surfaceBright;
extern const DynamicColor surfaceContainerLowest;
extern const DynamicColor surfaceContainerLow;
extern const DynamicColor surfaceContainer;
extern const DynamicColor surfaceContainerHigh;
extern const DynamicColor surfaceContainerHighest;
extern const DynamicColor onSurface;
extern const DynamicColor surfaceVariant;
extern const DynamicColor onSurfaceVariant;
extern const DynamicColor inverseSurface;
extern const DynamicColor inverseOnSurface;
extern const DynamicColor outline;
extern const DynamicColor outlineVariant;
extern const DynamicColor shadow;
extern const DynamicColor scrim;
extern const DynamicColor surfaceTint;

extern const DynamicColor primary;
extern const DynamicColor onPrimary;
extern const DynamicColor primaryContainer;
extern const DynamicColor onPrimaryContainer;
extern const DynamicColor inversePrimary;

extern const DynamicColor secondary;
extern const DynamicColor onSecondary;
extern const DynamicColor secondaryContainer;
extern const DynamicColor onSecondaryContainer;

extern const DynamicColor tertiary;
extern const DynamicColor onTertiary;
extern const DynamicColor tertiaryContainer;
extern const DynamicColor onTertiaryContainer;

extern const DynamicColor error;
extern const DynamicColor onError;
extern const DynamicColor errorContainer;
extern const DynamicColor onErrorContainer;

// Containers that keep their tone in light and dark themes alike.
extern const DynamicColor primaryFixed;
extern const DynamicColor primaryFixedDim;
extern const DynamicColor onPrimaryFixed;
extern const DynamicColor onPrimaryFixedVariant;
extern const DynamicColor secondaryFixed;
extern const DynamicColor secondaryFixedDim;
extern const DynamicColor onSecondaryFixed;
extern const DynamicColor onSecondaryFixedVariant;
extern const DynamicColor tertiaryFixed;
extern const DynamicColor tertiaryFixedDim;
extern const DynamicColor onTertiaryFixed;
extern const DynamicColor onTertiaryFixedVariant;

// Every role above.
std::span<const DynamicColor* const> all();

}  // namespace ui::dynamic_colors
