#pragma once

#include <optional>
#include <string>

#include "ui/core/geometry.h"
#include "ui/core/inherited.h"

namespace ui {

// How text looks. Unset fields come from the style around it (see DefaultTextStyle).
struct TextStyle {
  // Comma-separated families, first choice first; unset or empty: the platform's default.
  std::optional<std::string> family = {};
  std::optional<float> size = {};
  std::optional<int> weight = {};  // 100..900
  std::optional<float> letterSpacing = {};
  // Line height as a multiple of the size; 0: the font's own.
  std::optional<float> height = {};
  std::optional<Color> color = {};
  std::optional<bool> italic = {};
  std::optional<bool> underline = {};

  // This style with the fields that `other` sets taken from `other`.
  TextStyle merge(const TextStyle& other) const;
  // Every field set: unset ones get the toolkit's defaults (14 px, regular, black).
  TextStyle resolved() const;
  bool operator==(const TextStyle&) const = default;
};

// The text style for the texts below it that do not set every field themselves.
class DefaultTextStyle : public Inherited<TextStyle> {
 public:
  DefaultTextStyle(TextStyle style, AnyView child)
      : Inherited<TextStyle>(std::move(style), std::move(child)) {}

  // The nearest default style above `context`, or an empty style.
  static const TextStyle& of(Element& context);
};

}  // namespace ui
