#include <windows.h>

#include <string>

#include "engine/src/system/executable_folder.h"
#include "engine/src/system/wide_text_windows.h"

namespace engine {

std::string executableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0)
      return ".";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t separator = path.find_last_of(L"\\/");
  return narrow(separator == std::wstring::npos ? path : path.substr(0, separator));
}

std::string resolveAgainst(const std::string& folder, const std::string& path) {
  // Absolute: a drive ("C:\..."), a root ("\...") or a share ("\\server\...").
  const bool drive = path.size() >= 2 && path[1] == ':';
  const bool rooted = !path.empty() && (path.front() == '\\' || path.front() == '/');
  std::string result = drive || rooted ? path : folder + "\\" + path;
  // LoadLibraryExW wants backslashes only in a full path.
  for (char& c : result) {
    if (c == '/')
      c = '\\';
  }
  return result;
}

}  // namespace engine
