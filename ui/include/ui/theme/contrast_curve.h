#pragma once

namespace ui {

// A contrast requirement (a ratio, or for surfaces a tone) at the four reference contrast levels:
// -1 reduced, 0 standard, 0.5 medium and 1 high; levels in between are interpolated linearly.
struct ContrastCurve {
  double low = 0.0;
  double normal = 0.0;
  double medium = 0.0;
  double high = 0.0;

  constexpr double get(double contrastLevel) const {
    if (contrastLevel <= -1.0) {
      return low;
    }
    if (contrastLevel < 0.0) {
      return lerp(low, normal, contrastLevel + 1.0);
    }
    if (contrastLevel < 0.5) {
      return lerp(normal, medium, contrastLevel / 0.5);
    }
    if (contrastLevel < 1.0) {
      return lerp(medium, high, (contrastLevel - 0.5) / 0.5);
    }
    return high;
  }

 private:
  static constexpr double lerp(double start, double stop, double amount) {
    return (1.0 - amount) * start + amount * stop;
  }
};

}  // namespace ui
