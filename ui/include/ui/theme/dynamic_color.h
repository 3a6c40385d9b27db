#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/theme/contrast_curve.h"
#include "ui/theme/dynamic_scheme.h"
#include "ui/theme/tone_delta_pair.h"

namespace ui {

// A colour role (primary, onSurface, ...) as a rule: a palette, a preferred tone, and the
// contrast it must keep against its background. Resolving the rule for a scheme moves the tone
// only as far as the contrast requires.
struct DynamicColor {
  using ToneRule = double (*)(const DynamicScheme&);
  using ColorRule = const DynamicColor* (*)(const DynamicScheme&);

  std::string_view name;
  TonalPalette DynamicScheme::*palette = nullptr;
  ToneRule tone = nullptr;
  // Other roles are drawn on it; its tone then avoids 50..60, where neither black nor white text
  // reads well.
  bool isBackground = false;
  ColorRule background = nullptr;
  // For text placed on either of two backgrounds (the fixed and fixed-dim containers).
  ColorRule secondBackground = nullptr;
  // Minimum contrast ratio against the background; set whenever `background` is.
  std::optional<ContrastCurve> contrastCurve = std::nullopt;
  std::optional<ToneDeltaPair> toneDeltaPair = std::nullopt;

  // The resolved tone (L*) of this role in `scheme`.
  double getTone(const DynamicScheme& scheme) const;
  std::uint32_t getArgb(const DynamicScheme& scheme) const;

  // The tone with at least `ratio` against `bgTone`, on the side that suits the background (light
  // text on tones below 60), or the side with more contrast when the ratio is out of reach.
  static double foregroundTone(double bgTone, double ratio);
  static bool tonePrefersLightForeground(double tone);
};

}  // namespace ui
