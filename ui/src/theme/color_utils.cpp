#include "ui/theme/color_utils.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

constexpr Matrix3 kSrgbToXyz{{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};

// CIE constants as exact ratios (CIE 15:2004 corrigendum), not the rounded 0.008856 / 903.3.
constexpr double kLabEpsilon = 216.0 / 24389.0;
constexpr double kLabKappa = 24389.0 / 27.0;

double labF(double t) {
  if (t > kLabEpsilon) {
    return std::pow(t, 1.0 / 3.0);
  }
  return (kLabKappa * t + 16.0) / 116.0;
}

double labInvf(double ft) {
  const double ft3 = ft * ft * ft;
  if (ft3 > kLabEpsilon) {
    return ft3;
  }
  return (116.0 * ft - 16.0) / kLabKappa;
}

}  // namespace

Vec3 multiply(const Vec3& row, const Matrix3& matrix) {
  Vec3 result{};
  for (std::size_t i = 0; i < 3; ++i) {
    result[i] = row[0] * matrix[i][0] + row[1] * matrix[i][1] + row[2] * matrix[i][2];
  }
  return result;
}

std::uint32_t argbFromRgb(int red, int green, int blue) {
  return 0xFF000000u | (static_cast<std::uint32_t>(red & 0xFF) << 16) |
         (static_cast<std::uint32_t>(green & 0xFF) << 8) | static_cast<std::uint32_t>(blue & 0xFF);
}

int redFromArgb(std::uint32_t argb) {
  return static_cast<int>((argb >> 16) & 0xFF);
}
int greenFromArgb(std::uint32_t argb) {
  return static_cast<int>((argb >> 8) & 0xFF);
}
int blueFromArgb(std::uint32_t argb) {
  return static_cast<int>(argb & 0xFF);
}

double linearized(int component) {
  const double normalized = component / 255.0;
  if (normalized <= 0.040449936) {
    return normalized / 12.92 * 100.0;
  }
  return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

int delinearized(double component) {
  const double normalized = component / 100.0;
  const double encoded = normalized <= 0.0031308 ? normalized * 12.92
                                                 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
  return std::clamp(static_cast<int>(std::round(encoded * 255.0)), 0, 255);
}

std::uint32_t argbFromLinrgb(const Vec3& linrgb) {
  return argbFromRgb(delinearized(linrgb[0]), delinearized(linrgb[1]), delinearized(linrgb[2]));
}

Vec3 xyzFromArgb(std::uint32_t argb) {
  const Vec3 linrgb{linearized(redFromArgb(argb)), linearized(greenFromArgb(argb)),
                    linearized(blueFromArgb(argb))};
  return multiply(linrgb, kSrgbToXyz);
}

double lstarFromArgb(std::uint32_t argb) {
  const double y = xyzFromArgb(argb)[1];
  return 116.0 * labF(y / 100.0) - 16.0;
}

double yFromLstar(double lstar) {
  return 100.0 * labInvf((lstar + 16.0) / 116.0);
}

double lstarFromY(double y) {
  return labF(y / 100.0) * 116.0 - 16.0;
}

std::uint32_t argbFromLstar(double lstar) {
  const int component = delinearized(yFromLstar(lstar));
  return argbFromRgb(component, component, component);
}

double sanitizeDegrees(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  if (degrees < 0.0) {
    degrees += 360.0;
  }
  return degrees;
}

}  // namespace ui
