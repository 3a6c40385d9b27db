#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The disk steps of the settings store. Paths are UTF-8 text; every failure is thrown as a
// std::system_error whose message names the step and the path.
namespace mirzol::settings_file {

// What the settings folder and the file name are joined with: "\" on Windows, "/" elsewhere.
char separator();

// Creates the folder with every missing parent.
void createFolders(const std::string& folder);
bool exists(const std::string& path);
// The whole file; a file over `limit` bytes fails like an unreadable one.
std::string read(const std::string& path, std::size_t limit);

// Creates or truncates the file and returns only once its bytes are on the disk.
void writeDurably(const std::string& path, std::string_view bytes);
// Moves `temporary` over `target`. When the file system refuses the rename (on Windows, for
// example, while another program holds `target` open) the content is copied over instead
// and `temporary` removed.
void replace(const std::string& temporary, const std::string& target);

// Platform steps of `replace`.
void rename(const std::string& from, const std::string& to);
void copy(const std::string& from, const std::string& to);
void remove(const std::string& path);

}  // namespace mirzol::settings_file
