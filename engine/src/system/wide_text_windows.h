#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 and UTF-16 conversions for the Win32 boundary; text that does not convert yields an
// empty result.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace engine
