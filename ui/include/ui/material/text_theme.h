#pragma once

#include "ui/core/geometry.h"
#include "ui/views/text_style.h"

namespace ui {

// The Material 3 type scale, the styles the toolkit and its products use.
struct TextTheme {
  TextStyle displayLarge = {};
  TextStyle headlineSmall = {};
  TextStyle titleLarge = {};
  TextStyle titleMedium = {};
  TextStyle bodyMedium = {};
  TextStyle bodySmall = {};
  TextStyle labelLarge = {};
  TextStyle labelMedium = {};
  TextStyle labelSmall = {};

  // The scale's sizes, weights, tracking and line heights, all in `color`.
  static TextTheme material3(Color color);
  // Sizes, spacings and colours interpolated; `a` at t = 0, `b` at t = 1.
  static TextTheme lerp(const TextTheme& a, const TextTheme& b, float t);
  // Every style's size multiplied by `factor`; line heights, kept as multiples, follow.
  TextTheme scaled(float factor) const;
  bool operator==(const TextTheme&) const = default;
};

}  // namespace ui
