#pragma once

#include "ui/core/geometry.h"

// Small operations on ARGB32 colours.
namespace ui {

// `color` with its alpha multiplied by `opacity` (0..1).
Color withOpacity(Color color, float opacity);
// Channel by channel, alpha included: `a` at t = 0, `b` at t = 1.
Color lerpColor(Color a, Color b, float t);
// `overlay` painted over an opaque `base`.
Color alphaBlend(Color overlay, Color base);
float lerp(float a, float b, float t);

}  // namespace ui
