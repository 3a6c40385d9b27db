/*
 * Derives the CAM16 constants for one viewing environment from its white point, luminance,
 * background and surround. The order inside make() matters: fl and rgbD feed the achromatic
 * response aw, and n must be known before nbb, by which aw is scaled.
 */
#include "ui/theme/viewing_conditions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {
namespace {

double lerp(double start, double stop, double amount) {
  return (1.0 - amount) * start + amount * stop;
}

}  // namespace

ViewingConditions ViewingConditions::make(const Vec3& whitePoint, double adaptingLuminance,
                                          double backgroundLstar, double surround,
                                          bool discountingIlluminant) {
  // A pure black background would make n zero and the lightness exponent undefined.
  backgroundLstar = std::max(0.1, backgroundLstar);

  const Vec3 rgbW = multiply(whitePoint, kXyzToCam16Rgb);
  const double f = 0.8 + surround / 10.0;
  // Surround 0, 1 and 2 give f = 0.8, 0.9 and 1.0, and with them c = 0.525, 0.59 and 0.69.
  const double c =
      f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
  double d = discountingIlluminant
                 ? 1.0
                 : f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
  // A surround above 2 lifts f over 1, so d could pass 1 too.
  d = std::clamp(d, 0.0, 1.0);

  ViewingConditions vc;
  vc.nc = f;
  vc.c = c;
  for (std::size_t i = 0; i < 3; ++i) {
    // With d = 1 the white's channel is scaled to exactly 100; with d = 0 the factor is 1 and
    // nothing adapts.
    vc.rgbD[i] = d * (100.0 / rgbW[i]) + 1.0 - d;
  }

  const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
  const double k4 = k * k * k * k;
  const double k4F = 1.0 - k4;
  vc.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
  vc.fLRoot = std::pow(vc.fl, 0.25);

  vc.n = yFromLstar(backgroundLstar) / whitePoint[1];
  vc.z = 1.48 + std::sqrt(vc.n);
  vc.nbb = 0.725 / std::pow(vc.n, 0.2);
  vc.ncb = vc.nbb;

  Vec3 rgbA{};
  for (std::size_t i = 0; i < 3; ++i) {
    const double factor = std::pow(vc.fl * vc.rgbD[i] * rgbW[i] / 100.0, 0.42);
    rgbA[i] = 400.0 * factor / (factor + 27.13);
  }
  vc.aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * vc.nbb;
  return vc;
}

const ViewingConditions& ViewingConditions::standard() {
  // Built on the first call and shared from then on.
  static const ViewingConditions kStandard =
      make(kWhitePointD65, 200.0 / std::numbers::pi * yFromLstar(50.0) / 100.0, 50.0, 2.0, false);
  return kStandard;
}

}  // namespace ui
