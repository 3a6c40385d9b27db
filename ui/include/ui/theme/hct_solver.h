#pragma once

#include <cstdint>

namespace ui {

// The sRGB colour with the given HCT hue and tone (L*) whose chroma is as close as the gamut
// allows to the requested one. The tone is kept exactly (up to 8-bit rounding) and the hue as
// closely as possible; only chroma gives way.
std::uint32_t solveHctToArgb(double hue, double chroma, double tone);

}  // namespace ui
