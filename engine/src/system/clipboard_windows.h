#pragma once

#include <windows.h>

#include <string_view>

namespace engine {

// Puts UTF-8 `text` on the clipboard as CF_UNICODETEXT, owned by `owner`; tries again for a
// little while when another program holds the clipboard open. False when it could not.
bool putClipboardText(HWND owner, std::string_view text);

}  // namespace engine
