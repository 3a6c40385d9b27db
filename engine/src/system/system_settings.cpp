#include "engine/src/system/system_settings.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/app_abi.h"

namespace engine {

uint32_t brightnessFromGtkTheme(const char* gtkTheme) {
  if (gtkTheme == nullptr)
    return VL_BRIGHTNESS_LIGHT;
  return std::string_view(gtkTheme).ends_with(":dark") ? VL_BRIGHTNESS_DARK : VL_BRIGHTNESS_LIGHT;
}

uint32_t brightnessFromColorScheme(std::optional<uint32_t> colorScheme, const char* gtkTheme) {
  if (colorScheme == 1u)
    return VL_BRIGHTNESS_DARK;
  if (colorScheme == 2u)
    return VL_BRIGHTNESS_LIGHT;
  return brightnessFromGtkTheme(gtkTheme);
}

bool highContrastGtkTheme(const char* gtkTheme) {
  if (gtkTheme == nullptr)
    return false;
  std::string lower(gtkTheme);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("highcontrast") != std::string::npos;
}

VlContrast contrastFromPortal(std::optional<uint32_t> contrast, const char* gtkTheme) {
  VlContrast result{};
  result.high = contrast == 1u || highContrastGtkTheme(gtkTheme) ? 1 : 0;
  return result;
}

float textScaleFromPercent(std::optional<uint32_t> percent) {
  if (!percent)
    return 1;
  return static_cast<float>(std::clamp<uint32_t>(*percent, 100, 225)) / 100.0f;
}

std::string localeFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value == nullptr)
      continue;
    // Stripped first, so "C.UTF-8" counts as the C locale too.
    const std::string_view full(value);
    const std::string_view name = full.substr(0, full.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
      continue;
    return std::string(name);
  }
  return {};
}

}  // namespace engine
