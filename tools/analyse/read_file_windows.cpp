#include <cstdio>

#include "app/core/platform/native/utf16_conversion.h"
#include "tools/analyse/analyse_command.h"

namespace tools::analyse {

// A wide path, so a log in a folder of any name opens.
std::optional<std::string> readWholeFile(const std::string& utf8Path) {
  const std::u16string wide = app::core::native::toUtf16(utf8Path);
  std::FILE* file = _wfopen(reinterpret_cast<const wchar_t*>(wide.c_str()), L"rb");
  if (!file)
    return std::nullopt;
  std::string text;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, n);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed)
    return std::nullopt;
  return text;
}

}  // namespace tools::analyse
