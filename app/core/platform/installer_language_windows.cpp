/*
 * Calls readInstallerLanguageFrom with the platform's real loader, the one dependency that is
 * fixed here.
 */
#include "app/core/platform/installer_language.h"

#include "app/core/platform/native/native_library.h"

namespace app::core {

std::optional<std::string> readInstallerLanguage(const std::string& productId) {
  return readInstallerLanguageFrom(productId, native::systemLoader());
}

}  // namespace app::core
