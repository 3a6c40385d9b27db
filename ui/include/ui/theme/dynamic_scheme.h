#pragma once

#include "ui/theme/hct.h"
#include "ui/theme/tonal_palette.h"

namespace ui {

// The inputs every colour role is computed from: the source colour, light or dark, the contrast
// level (-1 reduced .. 0 standard .. 1 high) and the six key palettes.
struct DynamicScheme {
  Hct sourceColorHct;
  bool isDark;
  double contrastLevel;
  TonalPalette primaryPalette;
  TonalPalette secondaryPalette;
  TonalPalette tertiaryPalette;
  TonalPalette neutralPalette;
  TonalPalette neutralVariantPalette;
  TonalPalette errorPalette;

  // The tonal-spot variant: a calm primary of moderate chroma on the source hue, a muted
  // secondary, a tertiary turned 60 degrees, and near-grey neutrals tinted with the source hue.
  static DynamicScheme tonalSpot(const Hct& sourceColorHct, bool isDark, double contrastLevel);
};

}  // namespace ui
