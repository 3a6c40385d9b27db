#include "app/core/platform/installer_language.h"

namespace mirzol {

// Placeholder until the registry reader lands.
std::optional<std::string> readInstallerLanguage(const std::string&) { return std::nullopt; }

}  // namespace mirzol
