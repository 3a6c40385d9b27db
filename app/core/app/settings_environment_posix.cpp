/*
 * Looks variables up at each call, copying the value out of getenv's storage, but fixes the
 * temporary folder once.
 */
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/core/app/bootstrap.h"

namespace app::core {

SettingsEnvironment SettingsEnvironment::current() {
  SettingsEnvironment environment;
  environment.variable = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr)
      return std::nullopt;
    return std::string(value);
  };
  std::error_code error;
  environment.temporaryFolder = std::filesystem::temp_directory_path(error).string();
  // The error_code overload reports an unusable folder by an empty path instead of throwing.
  if (error)
    environment.temporaryFolder = "/tmp";
  environment.windows = false;
  return environment;
}

}  // namespace app::core
