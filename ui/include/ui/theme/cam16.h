#pragma once

#include <cstdint>

#include "ui/theme/color_utils.h"
#include "ui/theme/viewing_conditions.h"

namespace ui {

// The CAM16 colour appearance correlates HCT needs (the forward model only: going back to RGB is
// the HCT solver's job, which also handles colours outside the sRGB gamut).
struct Cam16 {
  double hue = 0.0;     // hue angle h in degrees, [0, 360)
  double chroma = 0.0;  // chroma C
  double j = 0.0;       // lightness J

  static Cam16 fromArgb(std::uint32_t argb);
  static Cam16 fromXyzInViewingConditions(const Vec3& xyz, const ViewingConditions& vc);
};

}  // namespace ui
