#include <windows.h>

#include <cstdlib>

#include "engine/app_abi.h"
#include "engine/src/system/system_settings.h"
#include "engine/src/system/wide_text_windows.h"

namespace engine {

uint32_t systemBrightness() {
  DWORD light = 1;
  DWORD size = sizeof(light);
  const LSTATUS status = RegGetValueW(
      HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
      L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
  // Without the value the system shows its light default.
  if (status != ERROR_SUCCESS)
    return VL_BRIGHTNESS_LIGHT;
  return light == 0 ? VL_BRIGHTNESS_DARK : VL_BRIGHTNESS_LIGHT;
}

std::string systemLocale() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) <= 0)
    return {};
  return narrow(name);
}

std::filesystem::path frameStatsFile() {
  // Read wide: the path may hold characters outside the ANSI code page.
  const wchar_t* path = _wgetenv(L"VELISTO_FRAME_COUNT_FILE");
  return path != nullptr ? std::filesystem::path(path) : std::filesystem::path();
}

}  // namespace engine
