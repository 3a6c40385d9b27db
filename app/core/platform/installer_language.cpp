#include "app/core/platform/installer_language.h"

#include <cstddef>
#include <string_view>

#include "app/core/platform/native/native_library.h"
#include "app/core/platform/native/utf16_conversion.h"
#include "app/core/text/white_space.h"

namespace app::core {
namespace {

// LSTATUS RegGetValueW(HKEY, LPCWSTR, LPCWSTR, DWORD, LPDWORD, PVOID, LPDWORD)
using RegGetValueW = std::int32_t(void* key, const char16_t* subKey, const char16_t* value,
                                  std::uint32_t flags, std::uint32_t* type, void* data,
                                  std::uint32_t* size);

constexpr std::uint32_t kRrfRtRegSz = 2;
constexpr std::size_t kDataBytes = 128;

// The predefined key handles are 32-bit values sign-extended to pointer width, exactly as
// the Windows headers spell HKEY_CURRENT_USER and friends.
void* rootKeyHandle(std::uint32_t rootKey) {
  const auto extended = static_cast<std::intptr_t>(static_cast<std::int32_t>(rootKey));
  return reinterpret_cast<void*>(extended);
}

}  // namespace

std::optional<std::string> _readRegistryValue(std::uint32_t rootKey, const std::string& subKey,
                                              native::Loader& loader) {
  try {
    const auto library = loader.load("advapi32.dll");
    auto* regGetValue = library->function<RegGetValueW>("RegGetValueW");

    const native::Utf16Text subKeyText(subKey);
    const native::Utf16Text valueName("InstallerLanguage");
    native::NativeBuffer data(kDataBytes);
    native::NativeBuffer size(sizeof(std::uint32_t));
    size.writeU32(0, kDataBytes);

    const std::int32_t status =
        regGetValue(rootKeyHandle(rootKey), subKeyText.data(), valueName.data(), kRrfRtRegSz,
                    nullptr, data.data(), reinterpret_cast<std::uint32_t*>(size.data()));
    const std::uint32_t bytes = size.readU32(0);
    if (status != 0 || bytes < 2)
      return std::nullopt;

    std::u16string text;
    for (std::size_t i = 0; i < bytes / 2; ++i)
      text += static_cast<char16_t>(data.readU16(i * 2));
    if (const auto nul = text.find(u'\0'); nul != std::u16string::npos)
      text.resize(nul);
    return std::string(trimWhiteSpace(native::toUtf8(text)));
  } catch (...) {
    // Any failure of the lookup means "no value here".
    return std::nullopt;
  }
}

std::optional<std::string> readInstallerLanguageFrom(const std::string& productId,
                                                     native::Loader& loader) {
  const std::string subKey = "Software\\Mirzol\\" + productId;
  // An empty value under HKCU is still an answer: it ends the search.
  if (auto value = _readRegistryValue(kHkeyCurrentUser, subKey, loader))
    return value;
  return _readRegistryValue(kHkeyLocalMachine, subKey, loader);
}

}  // namespace app::core
