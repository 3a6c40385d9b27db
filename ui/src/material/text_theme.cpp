#include "ui/material/text_theme.h"

#include <array>

#include "ui/core/color.h"

namespace ui {
namespace {

// Size and line height in logical pixels, tracking in pixels, as the type scale gives them.
TextStyle scale(float size, float lineHeight, int weight, float tracking, Color color) {
  return TextStyle{.size = size,
                   .weight = weight,
                   .letterSpacing = tracking,
                   .height = lineHeight / size,
                   .color = color};
}

constexpr std::array kStyles = {
    &TextTheme::displayLarge, &TextTheme::headlineSmall, &TextTheme::titleLarge,
    &TextTheme::titleMedium,  &TextTheme::bodyMedium,    &TextTheme::bodySmall,
    &TextTheme::labelLarge,   &TextTheme::labelMedium,   &TextTheme::labelSmall,
};

template <class T>
std::optional<T> lerpOptional(const std::optional<T>& a, const std::optional<T>& b, float t) {
  if (!a || !b)
    return t < 0.5f ? a : b;
  if constexpr (std::is_same_v<T, float>)
    return ui::lerp(*a, *b, t);
  else
    return t < 0.5f ? a : b;
}

TextStyle lerpStyle(const TextStyle& a, const TextStyle& b, float t) {
  TextStyle result = t < 0.5f ? a : b;
  result.size = lerpOptional(a.size, b.size, t);
  result.letterSpacing = lerpOptional(a.letterSpacing, b.letterSpacing, t);
  result.height = lerpOptional(a.height, b.height, t);
  if (a.color && b.color)
    result.color = lerpColor(*a.color, *b.color, t);
  return result;
}

}  // namespace

TextTheme TextTheme::scaled(float factor) const {
  TextTheme result = *this;
  for (auto style : kStyles) {
    if ((result.*style).size)
      (result.*style).size = *(result.*style).size * factor;
    // Tracking is in pixels, so it grows with the size it spaces.
    if ((result.*style).letterSpacing)
      (result.*style).letterSpacing = *(result.*style).letterSpacing * factor;
  }
  return result;
}

TextTheme TextTheme::material3(Color color) {
  return TextTheme{
      .displayLarge = scale(57, 64, 400, -0.25f, color),
      .headlineSmall = scale(24, 32, 400, 0, color),
      .titleLarge = scale(22, 28, 400, 0, color),
      .titleMedium = scale(16, 24, 500, 0.15f, color),
      .bodyMedium = scale(14, 20, 400, 0.25f, color),
      .bodySmall = scale(12, 16, 400, 0.4f, color),
      .labelLarge = scale(14, 20, 500, 0.1f, color),
      .labelMedium = scale(12, 16, 500, 0.5f, color),
      .labelSmall = scale(11, 16, 500, 0.5f, color),
  };
}

TextTheme TextTheme::lerp(const TextTheme& a, const TextTheme& b, float t) {
  TextTheme result;
  for (auto style : kStyles)
    result.*style = lerpStyle(a.*style, b.*style, t);
  return result;
}

}  // namespace ui
