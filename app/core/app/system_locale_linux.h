#pragma once

#include <optional>
#include <string>

namespace app::core {

// The first of LC_ALL, LC_MESSAGES and LANG that is set, non-empty and not "C" or "POSIX",
// without its ".encoding" and "@modifier" parts ("de_DE.UTF-8@euro" gives "de_DE").
std::optional<std::string> localeNameFromEnvironment(const char* lcAll, const char* lcMessages,
                                                     const char* lang);

}  // namespace app::core
