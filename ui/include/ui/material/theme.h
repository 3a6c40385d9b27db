#pragma once

#include "ui/core/inherited.h"
#include "ui/material/theme_data.h"

namespace ui {

// Provides a theme to the views below it.
class Theme : public Inherited<ThemeData> {
 public:
  Theme(ThemeData data, AnyView child) : Inherited<ThemeData>(std::move(data), std::move(child)) {}

  // The nearest theme above `context` (rebuilding it when that changes); without one, the
  // defaults for a neutral light scheme.
  static const ThemeData& of(Element& context);
};

}  // namespace ui
