/*
 * Asks Windows for the user's locale name and converts it from UTF-16 to UTF-8; a failure at any
 * step gives nothing.
 */
#include <windows.h>

#include "app/core/app/system_locale.h"

namespace app::core {

std::optional<std::string> systemLocaleName() {
  wchar_t wide[LOCALE_NAME_MAX_LENGTH] = {};
  if (GetUserDefaultLocaleName(wide, LOCALE_NAME_MAX_LENGTH) == 0)
    return std::nullopt;
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  // The length -1 makes the size include the terminating NUL: "en-US" gives 6, and 1 means an
  // empty name.
  if (size <= 1)
    return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  if (WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr) != size) {
    return std::nullopt;
  }
  text.pop_back();  // the terminating NUL
  return text;
}

}  // namespace app::core
