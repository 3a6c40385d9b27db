#pragma once

#include <optional>
#include <string>

namespace mirzol {

// The language the installer recorded (registry value InstallerLanguage under
// Software\Mirzol\<productId>, HKCU first, then HKLM), trimmed; nothing when absent.
std::optional<std::string> readInstallerLanguage(const std::string& productId);

}  // namespace mirzol
