#pragma once

#include <optional>
#include <string>

namespace app::core {

// The operating system's locale name for the current user (a tag such as en-US or de_DE);
// nothing when it cannot be determined.
std::optional<std::string> systemLocaleName();

}  // namespace app::core
