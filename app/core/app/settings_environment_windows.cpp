#include <windows.h>

#include <cstdlib>
#include <string>

#include "app/core/app/bootstrap.h"

namespace mirzol {

namespace {

std::string toUtf8(const wchar_t* text, int length) {
  if (length <= 0)
    return {};
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0)
    return {};
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), bytes, nullptr, nullptr);
  return out;
}

}  // namespace

SettingsEnvironment SettingsEnvironment::current() {
  SettingsEnvironment environment;
  // The wide environment, so a user folder with any characters survives.
  environment.variable = [](const char* name) -> std::optional<std::string> {
    std::wstring wideName;
    for (const char* p = name; *p != '\0'; ++p)
      wideName += static_cast<wchar_t>(*p);
    const wchar_t* value = _wgetenv(wideName.c_str());
    if (value == nullptr)
      return std::nullopt;
    return toUtf8(value, static_cast<int>(wcslen(value)));
  };
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  environment.temporaryFolder = length > 0 && length <= MAX_PATH
                                    ? toUtf8(buffer, static_cast<int>(length))
                                    : "C:\\Windows\\Temp";
  environment.windows = true;
  return environment;
}

}  // namespace mirzol
