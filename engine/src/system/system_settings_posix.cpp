#include <cstdlib>

#include "engine/src/system/system_settings.h"

namespace engine {

uint32_t systemBrightness() {
  return brightnessFromGtkTheme(std::getenv("GTK_THEME"));
}

VlContrast systemContrast() {
  return contrastFromPortal(std::nullopt, std::getenv("GTK_THEME"));
}

float systemTextScale() {
  return 1;
}

std::string systemLocale() {
  return localeFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                               std::getenv("LANG"));
}

std::filesystem::path frameStatsFile() {
  const char* path = std::getenv("VELISTO_FRAME_COUNT_FILE");
  return path != nullptr ? std::filesystem::path(path) : std::filesystem::path();
}

}  // namespace engine
