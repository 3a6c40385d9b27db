#include "app/core/services/settings/settings_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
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

bool exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(pathOf(path), ignored);
}

std::string read(const std::string& path, std::size_t limit) {
  std::ifstream in(pathOf(path), std::ios::binary);
  std::string bytes;
  if (in) {
    // One byte past the limit is enough to tell an oversized file without reading all of it.
    bytes.resize(limit + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  if (!in && !in.eof()) {
    throw std::system_error(std::make_error_code(std::errc::io_error),
                            "Cannot read \"" + path + "\"");
  }
  if (bytes.size() > limit) {
    throw std::system_error(std::make_error_code(std::errc::file_too_large),
                            "Cannot read \"" + path + "\"");
  }
  return bytes;
}

void replace(const std::string& temporary, const std::string& target) {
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
