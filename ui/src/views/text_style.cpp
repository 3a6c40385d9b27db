/*
 * Combines partially filled text styles, where an empty field means "not specified". Inherited and
 * local styles are merged first, and resolving comes last so that built-in defaults fill only what
 * is still empty.
 */
#include "ui/views/text_style.h"

namespace ui {
namespace {

template <class T>
void take(std::optional<T>& field, const std::optional<T>& other) {
  if (other)
    field = other;
}

}  // namespace

TextStyle TextStyle::merge(const TextStyle& other) const {
  TextStyle result = *this;
  take(result.family, other.family);
  take(result.size, other.size);
  take(result.weight, other.weight);
  take(result.letterSpacing, other.letterSpacing);
  take(result.height, other.height);
  take(result.color, other.color);
  take(result.italic, other.italic);
  take(result.underline, other.underline);
  return result;
}

TextStyle TextStyle::resolved() const {
  TextStyle defaults{.family = std::string(),
                     .size = 14.0f,
                     .weight = 400,
                     .letterSpacing = 0.0f,
                     .height = 0.0f,
                     .color = 0xFF000000u,
                     .italic = false,
                     .underline = false};
  // The defaults are the base and this style the override, so an explicit size of 20 replaces 14
  // while an unset weight becomes 400.
  return defaults.merge(*this);
}

const TextStyle& DefaultTextStyle::of(Element& context) {
  // Static storage keeps the returned reference valid after the call when no style is inherited.
  static const TextStyle empty;
  const TextStyle* style = context.dependOn<TextStyle>();
  return style != nullptr ? *style : empty;
}

}  // namespace ui
