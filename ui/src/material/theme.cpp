#include "ui/material/theme.h"

namespace ui {

const ThemeData& Theme::of(Element& context) {
  static const ThemeData fallback =
      ThemeData::fromScheme(ColorScheme::fromSeed(0xFF6750A4u, Brightness::light));
  const ThemeData* theme = context.dependOn<ThemeData>();
  return theme != nullptr ? *theme : fallback;
}

}  // namespace ui
