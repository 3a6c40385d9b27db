#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The disk steps of the settings store. Paths are UTF-8 text; every failure is thrown as a
// std::system_error whose message names the step and the path.
namespace app::core::settings_file {

// What the settings folder and the file name are joined with: "\" on Windows, "/" elsewhere.
char separator();

// What a path names, found without opening it: opening a FIFO or a device can block or act.
// Links are followed. A path that cannot be looked at for any other reason than its absence
// counts as `other`.
enum class FileKind { missing, regular, other };
FileKind kindOf(const std::string& path);

// Creates the folder with every missing parent.
void createFolders(const std::string& folder);
// Fails unless the folder, and every folder above it, belongs to this user (or to the system):
// whoever owns one of them can swap what the saves write into.
void requireOwnFolder(const std::string& folder);
// Whether this process may create files in the folder, as far as the system tells without
// creating one.
bool canCreateFilesIn(const std::string& folder);
// The whole regular file; a file over `limit` bytes fails with std::errc::file_too_large, and
// anything that is not a regular file (a FIFO, a device, a folder) fails like an unreadable
// one. Opening never waits for a writer.
std::string read(const std::string& path, std::size_t limit);

// Creates the file anew, writes it and returns only once its bytes are on the disk. Whatever
// was at `path` before (a stale file, a link, a FIFO) is removed first, never followed or
// written to; a folder there fails. A file left half-written by a failure is removed.
void writeFresh(const std::string& path, std::string_view bytes);
// Moves `temporary` over `target`. When the file system refuses (on Windows, for example,
// while another program holds `target` open) the content is copied over instead, flushed, and
// `temporary` removed. On failure `temporary` is removed too, unless a copy had already begun
// to change `target`: it then holds the only complete content. A `target` that is there but
// not a regular file is never replaced.
void replace(const std::string& temporary, const std::string& target);
// Keeps the file at `path` as `aside`, byte for byte, replacing an older `aside`. It may stay
// at `path` as well, or move.
void keepAside(const std::string& path, const std::string& aside);

// An advisory lock on the file at `path` (created if needed, never removed: a lock file
// removed and made anew would let two processes each hold "the" lock), held for the lifetime of
// the object. A save holds it from creating the temporary file to moving it into place, so two
// processes sharing the folder never remove, write or publish each other's temporary file.
// Waits while another process holds it; fails when the file cannot be opened or locked, as in a
// folder that refuses new files.
class SaveLock {
 public:
  enum class Wait { untilFree, no };
  // With Wait::no, a lock another process holds now is not waited for: held() then says false.
  explicit SaveLock(const std::string& path, Wait wait = Wait::untilFree);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  bool held() const;

 private:
  // The platform's descriptor or handle.
  std::intptr_t handle_;
};

// Platform steps of `replace` and `keepAside`.
void rename(const std::string& from, const std::string& to);
// Into the existing or new regular file `to`, flushed. Returns normally or throws; `touched`
// tells, on a throw, whether `to` had been opened for writing.
void copy(const std::string& from, const std::string& to, bool& touched);
void remove(const std::string& path);

// For tests: makes every rename of the steps above fail as a refused one, so the copy path runs.
void refuseRenamesForTesting(bool refuse);

}  // namespace app::core::settings_file
