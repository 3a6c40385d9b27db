#include "app/core/text/format_frame_ms.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace app::core {
namespace {

constexpr const char* kAbsent = "\u2014";

std::string digits(std::uint64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The magnitude in tenths, rounded half up on the exact binary value; below 2^52 only, so the
// shift is at least 1.
std::uint64_t roundedTenths(double magnitude) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent
  // magnitude = mantissa / 2^shift exactly, with a 53-bit mantissa.
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;
  // 10 * mantissa < 2^57, so from a shift of 58 on the value is below one half-tenth.
  if (shift >= 58)
    return 0;
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return (10 * mantissa + half) >> shift;
}

}  // namespace

std::string formatFrameMs(std::optional<double> ms) {
  if (!ms || !std::isfinite(*ms))
    return kAbsent;
  const double magnitude = std::fabs(*ms);
  const bool negative = std::signbit(*ms);
  std::string text;
  if (magnitude >= 0x1p52) {
    // Every double this large is a whole number; its exact digits need no rounding.
    char buffer[std::numeric_limits<double>::max_exponent10 + 2];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 0);
    text.assign(buffer, result.ptr);
    text += ".0";
  } else {
    const std::uint64_t tenths = roundedTenths(magnitude);
    if (tenths == 0)
      return "0.0";
    text = digits(tenths / 10) + "." + digits(tenths % 10);
  }
  return negative ? "-" + text : text;
}

}  // namespace app::core
