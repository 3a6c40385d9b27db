#pragma once

#include <string>
#include <string_view>

namespace app::core::native {

// UTF-8 to UTF-16; each malformed sequence becomes U+FFFD.
std::u16string toUtf16(std::string_view utf8);

// UTF-16 to UTF-8; each unpaired surrogate becomes U+FFFD.
std::string toUtf8(std::u16string_view utf16);

}  // namespace app::core::native
