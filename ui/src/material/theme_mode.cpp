#include "ui/material/theme_mode.h"

namespace ui {

std::string_view name(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::light:
      return "light";
    case ThemeMode::dark:
      return "dark";
    case ThemeMode::system:
      break;
  }
  return "system";
}

}  // namespace ui
