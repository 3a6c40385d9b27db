#include "ui/theme/cam16.h"

#include <cmath>
#include <numbers>

namespace ui {
namespace {

double signum(double x) {
  return x < 0.0 ? -1.0 : x == 0.0 ? 0.0 : 1.0;
}

}  // namespace

Cam16 Cam16::fromArgb(std::uint32_t argb) {
  return fromXyzInViewingConditions(xyzFromArgb(argb), ViewingConditions::standard());
}

Cam16 Cam16::fromXyzInViewingConditions(const Vec3& xyz, const ViewingConditions& vc) {
  // Chromatic adaptation, then the post-adaptation non-linear compression.
  const Vec3 rgbC = multiply(xyz, kXyzToCam16Rgb);
  Vec3 rgbA{};
  for (std::size_t i = 0; i < 3; ++i) {
    const double rgbD = vc.rgbD[i] * rgbC[i];
    const double af = std::pow(vc.fl * std::abs(rgbD) / 100.0, 0.42);
    rgbA[i] = signum(rgbD) * 400.0 * af / (af + 27.13);
  }

  // Opponent dimensions: redness-greenness a, yellowness-blueness b.
  const double a = (11.0 * rgbA[0] + -12.0 * rgbA[1] + rgbA[2]) / 11.0;
  const double b = (rgbA[0] + rgbA[1] - 2.0 * rgbA[2]) / 9.0;
  const double u = (20.0 * rgbA[0] + 20.0 * rgbA[1] + 21.0 * rgbA[2]) / 20.0;
  const double p2 = (40.0 * rgbA[0] + 20.0 * rgbA[1] + rgbA[2]) / 20.0;

  const double atanDegrees = std::atan2(b, a) * 180.0 / std::numbers::pi;
  const double hue = atanDegrees < 0.0      ? atanDegrees + 360.0
                     : atanDegrees >= 360.0 ? atanDegrees - 360.0
                                            : atanDegrees;

  const double ac = p2 * vc.nbb;
  const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);

  // Eccentricity is defined on [20.14, 380.14), the unique-red hue onwards.
  const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
  const double eHue = 0.25 * (std::cos(huePrime * std::numbers::pi / 180.0 + 2.0) + 3.8);
  const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
  const double t = p1 * std::sqrt(a * a + b * b) / (u + 0.305);
  const double alpha = std::pow(1.64 - std::pow(0.29, vc.n), 0.73) * std::pow(t, 0.9);
  const double chroma = alpha * std::sqrt(j / 100.0);

  return Cam16{.hue = hue, .chroma = chroma, .j = j};
}

}  // namespace ui
