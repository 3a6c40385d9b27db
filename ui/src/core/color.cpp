#include "ui/core/color.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

int channel(Color c, int shift) {
  return static_cast<int>((c >> shift) & 0xFFu);
}

Color pack(int a, int r, int g, int b) {
  const auto clamp = [](int v) { return static_cast<Color>(std::clamp(v, 0, 255)); };
  return (clamp(a) << 24) | (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}

int mix(int a, int b, float t) {
  return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * t));
}

}  // namespace

Color withOpacity(Color color, float opacity) {
  const float alpha = static_cast<float>(channel(color, 24)) * std::clamp(opacity, 0.0f, 1.0f);
  return (color & 0x00FFFFFFu) | (static_cast<Color>(std::lround(alpha)) << 24);
}

Color lerpColor(Color a, Color b, float t) {
  if (t <= 0)
    return a;
  if (t >= 1)
    return b;
  return pack(mix(channel(a, 24), channel(b, 24), t), mix(channel(a, 16), channel(b, 16), t),
              mix(channel(a, 8), channel(b, 8), t), mix(channel(a, 0), channel(b, 0), t));
}

Color alphaBlend(Color overlay, Color base) {
  const float alpha = static_cast<float>(channel(overlay, 24)) / 255.0f;
  return pack(255, mix(channel(base, 16), channel(overlay, 16), alpha),
              mix(channel(base, 8), channel(overlay, 8), alpha),
              mix(channel(base, 0), channel(overlay, 0), alpha));
}

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace ui
