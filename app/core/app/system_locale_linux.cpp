/*
 * Takes the user's locale name from the environment. systemLocaleName only reads the variables;
 * the choice is made in localeNameFromEnvironment, which works on plain values.
 */
#include "app/core/app/system_locale_linux.h"

#include <cstdlib>
#include <string_view>

#include "app/core/app/system_locale.h"

namespace app::core {

std::optional<std::string> localeNameFromEnvironment(const char* lcAll, const char* lcMessages,
                                                     const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    // getenv gives null for an unset variable, and a string_view must not be built from null.
    if (value == nullptr)
      continue;
    // Stripped first, so "C.UTF-8" counts as the C locale too.
    const std::string_view text =
        std::string_view(value).substr(0, std::string_view(value).find_first_of(".@"));
    // Skipped, not returned: LC_ALL=C with LANG=de_DE.UTF-8 still gives "de_DE".
    if (text.empty() || text == "C" || text == "POSIX")
      continue;
    return std::string(text);
  }
  return std::nullopt;
}

std::optional<std::string> systemLocaleName() {
  return localeNameFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                   std::getenv("LANG"));
}

}  // namespace app::core
