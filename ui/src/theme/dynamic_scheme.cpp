/*
 * Builds a scheme from a source colour by taking only its hue: the palettes get fixed chromas, so
 * the source's own chroma and tone do not shape them.
 */
#include "ui/theme/dynamic_scheme.h"

#include "ui/theme/color_utils.h"

namespace ui {

DynamicScheme DynamicScheme::tonalSpot(const Hct& sourceColorHct, bool isDark,
                                       double contrastLevel) {
  const double hue = sourceColorHct.hue();
  // The tertiary hue is turned by 60 degrees and wrapped, so 330 becomes 30.
  return DynamicScheme{
      .sourceColorHct = sourceColorHct,
      .isDark = isDark,
      .contrastLevel = contrastLevel,
      .primaryPalette = TonalPalette::fromHueAndChroma(hue, 36.0),
      .secondaryPalette = TonalPalette::fromHueAndChroma(hue, 16.0),
      .tertiaryPalette = TonalPalette::fromHueAndChroma(sanitizeDegrees(hue + 60.0), 24.0),
      .neutralPalette = TonalPalette::fromHueAndChroma(hue, 6.0),
      .neutralVariantPalette = TonalPalette::fromHueAndChroma(hue, 8.0),
      // Error is a fixed red whatever the source.
      .errorPalette = TonalPalette::fromHueAndChroma(25.0, 84.0),
  };
}

}  // namespace ui
