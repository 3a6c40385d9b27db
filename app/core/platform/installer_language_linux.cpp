#include "app/core/platform/installer_language.h"

namespace app::core {

// No registry here, so there is no installer choice to honour.
std::optional<std::string> readInstallerLanguage(const std::string&) {
  return std::nullopt;
}

}  // namespace app::core
