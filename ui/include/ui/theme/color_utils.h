#pragma once

#include <array>
#include <cstdint>

// sRGB (D65) conversions the colour science builds on. Linear RGB and XYZ are on a 0..100 scale,
// L* (CIE lightness, the "tone" of HCT) on 0..100.
namespace ui {

using Vec3 = std::array<double, 3>;
using Matrix3 = std::array<Vec3, 3>;

// The D65 white point in XYZ, scaled so that Y = 100.
inline constexpr Vec3 kWhitePointD65{95.047, 100.0, 108.883};

// The product of a row vector with each row of `matrix`: result[i] = row . matrix[i].
Vec3 multiply(const Vec3& row, const Matrix3& matrix);

std::uint32_t argbFromRgb(int red, int green, int blue);
int redFromArgb(std::uint32_t argb);
int greenFromArgb(std::uint32_t argb);
int blueFromArgb(std::uint32_t argb);

// An sRGB channel 0..255 to linear light 0..100.
double linearized(int component);
// Linear light 0..100 to an sRGB channel, rounded and clamped to 0..255.
int delinearized(double component);

// Opaque colour from linear RGB; channels outside 0..100 are clamped.
std::uint32_t argbFromLinrgb(const Vec3& linrgb);
Vec3 xyzFromArgb(std::uint32_t argb);

double lstarFromArgb(std::uint32_t argb);
double yFromLstar(double lstar);
double lstarFromY(double y);
// The grey of the given L*.
std::uint32_t argbFromLstar(double lstar);

// An angle in degrees brought into [0, 360).
double sanitizeDegrees(double degrees);

}  // namespace ui
