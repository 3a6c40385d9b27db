#include <cstdlib>

#include "engine/src/system/system_settings.h"

namespace engine {

uint32_t systemBrightness() {
  return brightnessFromGtkTheme(std::getenv("GTK_THEME"));
}

std::string systemLocale() {
  return localeFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                               std::getenv("LANG"));
}

}  // namespace engine
