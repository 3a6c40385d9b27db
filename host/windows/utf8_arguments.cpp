#include "host/windows/utf8_arguments.h"

#include <windows.h>

#include "engine/src/system/system_libraries_windows.h"

namespace host {

std::string Utf16ToUtf8(const wchar_t* text) {
  if (text == nullptr)
    return {};
  const int withTerminator =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  if (withTerminator <= 1)
    return {};
  const int length = withTerminator - 1;
  std::string result(static_cast<std::size_t>(length), '\0');
  // The input length without the terminator, so no NUL is written into the text.
  const int written =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, static_cast<int>(wcslen(text)),
                          result.data(), length, nullptr, nullptr);
  if (written == 0)
    return {};
  return result;
}

std::vector<std::string> Utf8ArgumentsOf(const wchar_t* commandLine) {
  int count = 0;
  wchar_t** arguments = engine::systemLibraries().commandLineToArgvW(commandLine, &count);
  if (arguments == nullptr)
    return {};
  std::vector<std::string> result;
  for (int i = 1; i < count; ++i)
    result.push_back(Utf16ToUtf8(arguments[i]));
  LocalFree(arguments);
  return result;
}

std::vector<std::string> Utf8Arguments() {
  return Utf8ArgumentsOf(GetCommandLineW());
}

}  // namespace host
