#include "app/core/services/settings/settings_file.h"

#include <filesystem>
#include <system_error>

namespace mirzol::settings_file {
namespace {

// Built from UTF-8 explicitly: a plain std::string would be read in the ANSI code page on
// Windows.
std::filesystem::path pathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

void createFolders(const std::string& folder) {
  std::filesystem::create_directories(pathOf(folder));
}

void replace(const std::string& temporary, const std::string& target) {
  // Checked at every save, since the file may have changed since the start. What someone puts
  // there between this look and the rename is replaced; a rename cannot check for us.
  if (kindOf(target) == FileKind::other) {
    std::error_code ignored;
    std::filesystem::remove(pathOf(temporary), ignored);
    throw std::system_error(std::make_error_code(std::errc::operation_not_permitted),
                            "Cannot replace \"" + target + "\", which is not a regular file");
  }
  try {
    rename(temporary, target);
    return;
  } catch (const std::system_error&) {
    // Refused by the file system; anything else is not ours to paper over.
  }
  copy(temporary, target);
  remove(temporary);
}

}  // namespace mirzol::settings_file
