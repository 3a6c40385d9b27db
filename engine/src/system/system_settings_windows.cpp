#include <windows.h>

#include <cstdlib>
#include <cwchar>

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

namespace {

bool contrastThemeOn() {
  HIGHCONTRASTW setting{};
  setting.cbSize = sizeof(setting);
  if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(setting), &setting, 0) &&
      (setting.dwFlags & HCF_HIGHCONTRASTON) != 0)
    return true;
  // Wine never reports a contrast theme, though it keeps the system colours one sets; the
  // end-to-end tests turn it on here to see those colours drawn.
  const wchar_t* forced = _wgetenv(L"VELISTO_HIGH_CONTRAST");
  return forced != nullptr && std::wcscmp(forced, L"1") == 0;
}

}  // namespace

VlContrast systemContrast() {
  VlContrast contrast{};
  if (!contrastThemeOn())
    return contrast;
  // By VlSystemColor.
  static constexpr int kIndices[VL_SYSTEM_COLOR_COUNT] = {
      COLOR_WINDOW,  COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT,
      COLOR_BTNFACE, COLOR_GRAYTEXT,   COLOR_HOTLIGHT};
  contrast.high = 1;
  contrast.hasColors = 1;
  for (int i = 0; i < VL_SYSTEM_COLOR_COUNT; ++i) {
    const COLORREF c = GetSysColor(kIndices[i]);
    contrast.colors[i] = 0xFF000000u | (static_cast<uint32_t>(GetRValue(c)) << 16) |
                         (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
  }
  return contrast;
}

float systemTextScale() {
  DWORD percent = 0;
  DWORD size = sizeof(percent);
  const LSTATUS status =
      RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Accessibility", L"TextScaleFactor",
                   RRF_RT_REG_DWORD, nullptr, &percent, &size);
  if (status != ERROR_SUCCESS)
    return textScaleFromPercent(std::nullopt);
  return textScaleFromPercent(static_cast<uint32_t>(percent));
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
