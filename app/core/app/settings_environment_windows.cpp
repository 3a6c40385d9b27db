/*
 * Gathers the Windows inputs that settingsDirectory chooses its folder from, converting UTF-16
 * text to UTF-8. Variables are looked up at each call, while the temporary folder is fixed once
 * current() returns.
 */
#include <windows.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "app/core/app/bootstrap.h"
#include "app/core/platform/native/utf16_conversion.h"

namespace app::core {

namespace {

// wchar_t is UTF-16 on Windows.
std::string toUtf8(const wchar_t* text, std::size_t length) {
  return native::toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
}

}  // namespace

SettingsEnvironment SettingsEnvironment::current() {
  SettingsEnvironment environment;
  // The wide environment, so a user folder with any characters survives.
  environment.variable = [](const char* name) -> std::optional<std::string> {
    // Widening byte by byte holds only for ASCII names, such as "APPDATA".
    std::wstring wideName;
    for (const char* p = name; *p != '\0'; ++p)
      wideName += static_cast<wchar_t>(*p);
    const wchar_t* value = _wgetenv(wideName.c_str());
    if (value == nullptr)
      return std::nullopt;
    return toUtf8(value, wcslen(value));
  };
  wchar_t buffer[MAX_PATH + 1] = {};
  // Returns 0 on failure and the needed size when the buffer is too small, so only 1 to MAX_PATH
  // means a filled buffer.
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  environment.temporaryFolder =
      length > 0 && length <= MAX_PATH ? toUtf8(buffer, length) : "C:\\Windows\\Temp";
  environment.windows = true;
  return environment;
}

}  // namespace app::core
