#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app::core {

namespace native {
class Loader;
}

// Predefined registry roots, as their 32-bit values.
inline constexpr std::uint32_t kHkeyCurrentUser = 0x80000001;
inline constexpr std::uint32_t kHkeyLocalMachine = 0x80000002;

// The language the installer recorded (registry value InstallerLanguage under
// Software\Mirzol\<productId>, HKCU first, then HKLM), trimmed; nothing when absent.
// Windows reads the registry through the system loader; Linux has no registry and yields nothing.
std::optional<std::string> readInstallerLanguage(const std::string& productId);

// The same lookup through `loader`. A separate name rather than an overload, so
// `readInstallerLanguage` still converts to a std::function.
std::optional<std::string> readInstallerLanguageFrom(const std::string& productId,
                                                     native::Loader& loader);

// One RegGetValueW lookup of InstallerLanguage under `rootKey`\`subKey`: the REG_SZ text (at
// most 63 characters), cut at its first NUL and trimmed, possibly empty; nothing on any failure.
std::optional<std::string> _readRegistryValue(std::uint32_t rootKey, const std::string& subKey,
                                              native::Loader& loader);

}  // namespace app::core
