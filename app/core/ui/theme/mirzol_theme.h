#pragma once

#include <cstdint>

#include "ui/core/media.h"
#include "ui/material/theme_data.h"
#include "ui/theme/brightness.h"

namespace app::core {

// The maker's look: light and dark themes from one seed colour with shared component settings.
// Every call builds a new theme that the caller owns.
class MirzolTheme {
 public:
  static constexpr std::uint32_t kSeedColor = 0xFF3D5AFEu;

  static ui::ThemeData light();
  static ui::ThemeData dark();
  // The theme for the user's contrast setting: light() or dark() without high contrast; with it
  // the platform's system colours where it gives them, else the seed's scheme at high contrast.
  static ui::ThemeData forContrast(ui::Brightness brightness, const ui::Contrast& contrast);
  // The seed's scheme at the dynamic-colour rules' high contrast, with borders where fills
  // alone set parts apart.
  static ui::ThemeData highContrast(ui::Brightness brightness);
  // Every colour one of the platform's contrast theme's colours, with the same borders.
  static ui::ThemeData systemColors(const ui::SystemColors& colors);

 private:
  static ui::ThemeData _base(ui::Brightness brightness, double contrastLevel = 0.0);
};

}  // namespace app::core
