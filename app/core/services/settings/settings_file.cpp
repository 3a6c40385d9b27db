#include "app/core/services/settings/settings_file.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace app::core::settings_file {
namespace {

std::atomic<bool> renamesRefused{false};

// Built from UTF-8 explicitly: a plain std::string would be read in the ANSI code page on
// Windows.
std::filesystem::path pathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

void renameUnlessRefused(const std::string& from, const std::string& to) {
  if (renamesRefused.load()) {
    throw std::system_error(std::make_error_code(std::errc::permission_denied),
                            "Cannot rename \"" + from + "\" to \"" + to + "\"");
  }
  rename(from, to);
}

void removeQuietly(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(pathOf(path), ignored);
}

}  // namespace

void createFolders(const std::string& folder) {
  std::filesystem::create_directories(pathOf(folder));
}

void replace(const std::string& temporary, const std::string& target) {
  // Checked at every save, since the file may have changed since the start. What someone puts
  // there between this look and the rename is replaced; a rename cannot check for us.
  if (kindOf(target) == FileKind::other) {
    removeQuietly(temporary);
    throw std::system_error(std::make_error_code(std::errc::operation_not_permitted),
                            "Cannot replace \"" + target + "\", which is not a regular file");
  }
  try {
    renameUnlessRefused(temporary, target);
    return;
  } catch (const std::system_error&) {
    // Refused by the file system; anything else is not ours to paper over.
  }
  bool touched = false;
  try {
    copy(temporary, target, touched);
  } catch (...) {
    // A copy cut short leaves `target` damaged, and the next start recovers from `temporary`.
    if (!touched)
      removeQuietly(temporary);
    throw;
  }
  remove(temporary);
}

void keepAside(const std::string& path, const std::string& aside) {
  try {
    renameUnlessRefused(path, aside);
    return;
  } catch (const std::system_error&) {
  }
  // Copied afresh, so a link planted under the name is replaced rather than written through.
  removeQuietly(aside);
  bool touched = false;
  try {
    copy(path, aside, touched);
  } catch (...) {
    removeQuietly(aside);
    throw;
  }
}

void refuseRenamesForTesting(bool refuse) {
  renamesRefused.store(refuse);
}

}  // namespace app::core::settings_file
