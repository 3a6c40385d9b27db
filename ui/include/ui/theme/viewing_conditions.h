#pragma once

#include "ui/theme/color_utils.h"

namespace ui {

// CAT16: XYZ to the sharpened cone space in which adaptation happens.
inline constexpr Matrix3 kXyzToCam16Rgb{{
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
}};

// The CAM16 parameters that depend only on the viewing environment, computed once per
// environment so each colour conversion is cheap.
struct ViewingConditions {
  double n = 0.0;    // background luminance factor Yb / Yw
  double aw = 0.0;   // achromatic response of the white point
  double nbb = 0.0;  // background induction factor
  double ncb = 0.0;  // chromatic induction factor
  double c = 0.0;    // impact of the surround
  double nc = 0.0;   // chromatic surround factor
  Vec3 rgbD{};       // per-channel degree of adaptation
  double fl = 0.0;   // luminance-level adaptation factor
  double fLRoot = 0.0;
  double z = 0.0;  // base exponent of lightness

  // adaptingLuminance in cd/m²; surround 0 = dark, 1 = dim, 2 = average.
  static ViewingConditions make(const Vec3& whitePoint, double adaptingLuminance,
                                double backgroundLstar, double surround,
                                bool discountingIlluminant);

  // sRGB's reference environment as the HCT colour space defines it: D65 white, a 200 lux
  // surrounding (about 11.72 cd/m² reflected from grey), an L* 50 background and an average
  // surround, with partial adaptation.
  static const ViewingConditions& standard();
};

}  // namespace ui
