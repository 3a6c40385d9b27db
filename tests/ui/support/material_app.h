#pragma once

#include <string>

#include "ui/material/material_application.h"
#include "ui/material/theme_data.h"

namespace ui::testing {

inline ThemeData lightTheme() {
  return ThemeData::fromScheme(ColorScheme::fromSeed(0xFF3D5AFEu, Brightness::light));
}

inline ThemeData darkTheme() {
  return ThemeData::fromScheme(ColorScheme::fromSeed(0xFF3D5AFEu, Brightness::dark));
}

// A Material application around `home`, light and dark themes from one seed, in `language`.
inline MaterialApplication materialApp(AnyView home, std::string language = "en",
                                       ThemeMode mode = ThemeMode::light) {
  std::vector<Locale> supported;
  for (const char* code : {"en", "ru", "id", "cs", "de", "es", "fr", "it", "nl", "pl", "pt", "sv",
                           "tr", "zh", "ja", "ko"})
    supported.push_back({code});
  return MaterialApplication({.theme = lightTheme(),
                              .darkTheme = darkTheme(),
                              .themeMode = mode,
                              .locale = Locale{std::move(language)},
                              .supportedLocales = std::move(supported),
                              .home = std::move(home)});
}

}  // namespace ui::testing
