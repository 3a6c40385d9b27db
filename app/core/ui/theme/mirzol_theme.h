#pragma once

#include <cstdint>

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

 private:
  static ui::ThemeData _base(ui::Brightness brightness);
};

}  // namespace app::core
