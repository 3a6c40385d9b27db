#include "engine/src/system/clipboard_windows.h"

#include <cstring>
#include <string>

#include "engine/src/system/wide_text_windows.h"

namespace engine {
namespace {

// Clipboard managers and remote-desktop clients open the clipboard for moments at a time.
constexpr int kOpenAttempts = 10;
constexpr DWORD kOpenRetryMs = 10;

bool openClipboard(HWND owner) {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    if (OpenClipboard(owner))
      return true;
    Sleep(kOpenRetryMs);
  }
  return false;
}

}  // namespace

bool putClipboardText(HWND owner, std::string_view text) {
  const std::wstring wide = widen(text);
  if (wide.empty() && !text.empty())
    return false;
  const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr)
    return false;
  void* target = GlobalLock(memory);
  if (target == nullptr) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(target, wide.c_str(), bytes);
  GlobalUnlock(memory);
  if (!openClipboard(owner)) {
    GlobalFree(memory);
    return false;
  }
  // Once set, the memory is the system's; only a refusal leaves it ours to free.
  const bool put = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!put)
    GlobalFree(memory);
  return put;
}

}  // namespace engine
