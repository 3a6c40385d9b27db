#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The disk steps of the settings store. Paths are UTF-8 text; every failure is thrown as a
// std::system_error whose message names the step and the path.
namespace mirzol::settings_file {

// What the settings folder and the file name are joined with: "\" on Windows, "/" elsewhere.
char separator();

// What a path names, found without opening it: opening a FIFO or a device can block or act.
// Links are followed. A path that cannot be looked at for any other reason than its absence
// counts as `other`.
enum class FileKind { missing, regular, other };
FileKind kindOf(const std::string& path);

// Creates the folder with every missing parent.
void createFolders(const std::string& folder);
// Whether this process may create files in the folder, as far as the system tells without
// creating one.
bool canCreateFilesIn(const std::string& folder);
// The whole regular file; a file over `limit` bytes, or anything that is not a regular file (a
// FIFO, a device, a folder), fails like an unreadable one. Opening never waits for a writer.
std::string read(const std::string& path, std::size_t limit);

// Creates or truncates the regular file and returns only once its bytes are on the disk.
// Anything else at `path` fails without being waited on or written to.
void writeDurably(const std::string& path, std::string_view bytes);
// Moves `temporary` over `target`. When the file system refuses the rename (on Windows, for
// example, while another program holds `target` open) the content is copied over instead
// and `temporary` removed. A `target` that is there but not a regular file is never replaced.
void replace(const std::string& temporary, const std::string& target);

// Platform steps of `replace`.
void rename(const std::string& from, const std::string& to);
void copy(const std::string& from, const std::string& to);
void remove(const std::string& path);

}  // namespace mirzol::settings_file
