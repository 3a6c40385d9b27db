#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/core/services/settings/settings_file.h"

namespace app::core::settings_file {
namespace {

// Messages and wide paths are made before the call that may fail, so nothing between it and
// GetLastError can overwrite the error.
[[noreturn]] void fail(const std::string& what) {
  const DWORD error = GetLastError();
  throw std::system_error(static_cast<int>(error), std::system_category(), what);
}

std::string quoted(const std::string& path) {
  return "\"" + path + "\"";
}

std::wstring wide(const std::string& utf8) {
  if (utf8.empty())
    return {};
  const int size = static_cast<int>(utf8.size());
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (length == 0) {
    throw std::system_error(ERROR_NO_UNICODE_TRANSLATION, std::system_category(),
                            "Path is not UTF-8: " + quoted(utf8));
  }
  std::wstring result(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, result.data(), length);
  return result;
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(FileHandle&& other) noexcept
      : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  ~FileHandle() {
    if (valid())
      CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
  // Closes now so the caller sees the error; the destructor then has nothing left to do.
  bool close() {
    return !valid() || CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0;
  }

 private:
  HANDLE handle_;
};

// Only a file on a disk is read or written: a pipe, a console or another device is left alone.
// Named pipes answer CreateFileW at once (busy or connected), so the open cannot stall.
FileHandle openRegular(const std::wstring& path, DWORD access, DWORD share, DWORD disposition,
                       const std::string& failure) {
  FileHandle file(CreateFileW(path.c_str(), access, share, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid())
    fail(failure);
  if (GetFileType(file.get()) != FILE_TYPE_DISK) {
    throw std::system_error(ERROR_INVALID_FUNCTION, std::system_category(),
                            failure + ", which is not a regular file");
  }
  return file;
}

// At most `limit` bytes, read in pieces so a huge limit costs nothing up front.
std::string readUpTo(const FileHandle& file, std::size_t limit, const std::string& failure) {
  std::string bytes;
  char buffer[8192];
  while (bytes.size() < limit) {
    const DWORD wanted = static_cast<DWORD>(std::min(sizeof buffer, limit - bytes.size()));
    DWORD received = 0;
    if (!ReadFile(file.get(), buffer, wanted, &received, nullptr))
      fail(failure);
    if (received == 0)
      break;
    bytes.append(buffer, received);
  }
  return bytes;
}

void writeAll(const FileHandle& file, std::string_view bytes, const std::string& failure) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), chunk, &written, nullptr))
      fail(failure);
    bytes.remove_prefix(written);
  }
}

void flushAndClose(FileHandle& file, const std::string& failure) {
  if (!FlushFileBuffers(file.get()))
    fail(failure);
  if (!file.close())
    fail(failure);
}

}  // namespace

char separator() {
  return '\\';
}

FileKind kindOf(const std::string& path) {
  std::wstring widePath;
  try {
    widePath = wide(path);
  } catch (const std::system_error&) {
    return FileKind::other;
  }
  const DWORD attributes = GetFileAttributesW(widePath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileKind::missing
                                                                          : FileKind::other;
  }
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
    return FileKind::other;
  return FileKind::regular;
}

bool canCreateFilesIn(const std::string& folder) {
  try {
    // Asking for the right to add a file makes the system check it on the folder's ACL and the
    // volume, without creating anything.
    FileHandle handle(CreateFileW(wide(folder).c_str(), FILE_ADD_FILE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return handle.valid();
  } catch (const std::system_error&) {
    return false;
  }
}

void requireOwnFolder(const std::string&) {
  // The user's application-data and temporary folders are the user's own on Windows.
}

std::string read(const std::string& path, std::size_t limit) {
  const std::string failure = "Cannot read " + quoted(path);
  const std::wstring widePath = wide(path);
  FileHandle file =
      openRegular(widePath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  OPEN_EXISTING, failure);
  // One byte past the limit tells an oversized file apart without reading all of it.
  std::string bytes = readUpTo(file, limit + 1, failure);
  if (bytes.size() > limit)
    throw std::system_error(std::make_error_code(std::errc::file_too_large), failure);
  return bytes;
}

void writeFresh(const std::string& path, std::string_view bytes) {
  const std::string failure = "Cannot write " + quoted(path);
  const std::wstring widePath = wide(path);
  // Whatever sits under the name is dropped rather than opened: a link there may lead to
  // another file.
  if (!DeleteFileW(widePath.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
    fail(failure);
  FileHandle file = openRegular(widePath, GENERIC_WRITE, 0, CREATE_NEW, failure);
  try {
    writeAll(file, bytes, failure);
    flushAndClose(file, failure);
  } catch (...) {
    file.close();
    DeleteFileW(widePath.c_str());
    throw;
  }
}

void rename(const std::string& from, const std::string& to) {
  const std::string failure = "Cannot rename " + quoted(from) + " to " + quoted(to);
  const std::wstring wideFrom = wide(from);
  const std::wstring wideTo = wide(to);
  // Keeps the settings file's own attributes and rights where the system allows it.
  if (ReplaceFileW(wideTo.c_str(), wideFrom.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                   nullptr, nullptr)) {
    return;
  }
  // A scanner or indexer that just opened the file lets go within moments.
  constexpr DWORD kPauses[] = {0, 5, 10, 20, 40, 80};
  for (const DWORD pause : kPauses) {
    Sleep(pause);
    if (MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return;
    }
  }
  fail(failure);
}

void copy(const std::string& from, const std::string& to, bool& touched) {
  const std::string failure = "Cannot copy " + quoted(from) + " over " + quoted(to);
  touched = false;
  const std::wstring wideFrom = wide(from);
  const std::wstring wideTo = wide(to);
  FileHandle source = openRegular(wideFrom, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, failure);
  const std::string bytes = readUpTo(source, std::string::npos - 1, failure);
  source.close();
  // Others may keep reading and writing it: that is why the rename was refused.
  FileHandle target =
      openRegular(wideTo, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS, failure);
  touched = true;
  writeAll(target, bytes, failure);
  if (!SetEndOfFile(target.get()))
    fail(failure);
  flushAndClose(target, failure);
}

SaveLock::SaveLock(const std::string& path, Wait wait)
    : handle_(reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE)) {
  const std::string failure = "Cannot lock " + quoted(path);
  const std::wstring widePath = wide(path);
  // Shared in every way, so the other process can open it too and wait in LockFileEx; the
  // handle is not inherited by programs this one starts.
  FileHandle file =
      openRegular(widePath, GENERIC_READ | GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_ALWAYS, failure);
  const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait == Wait::no ? LOCKFILE_FAIL_IMMEDIATELY : 0);
  OVERLAPPED whole{};
  // A synchronous handle: the call returns once the lock is ours (or, not waiting, refused).
  if (!LockFileEx(file.get(), flags, 0, MAXDWORD, MAXDWORD, &whole)) {
    if (wait == Wait::no && GetLastError() == ERROR_LOCK_VIOLATION)
      return;
    fail(failure);
  }
  handle_ = reinterpret_cast<std::intptr_t>(file.release());
}

SaveLock::~SaveLock() {
  if (!held())
    return;
  const HANDLE file = reinterpret_cast<HANDLE>(handle_);
  OVERLAPPED whole{};
  UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole);
  CloseHandle(file);
}

bool SaveLock::held() const {
  return reinterpret_cast<HANDLE>(handle_) != INVALID_HANDLE_VALUE;
}

void remove(const std::string& path) {
  const std::string failure = "Cannot delete " + quoted(path);
  const std::wstring widePath = wide(path);
  if (!DeleteFileW(widePath.c_str()))
    fail(failure);
}

}  // namespace app::core::settings_file
