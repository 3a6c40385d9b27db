#include <windows.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "app/core/services/settings/settings_file.h"

namespace mirzol::settings_file {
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
  ~FileHandle() {
    if (valid())
      CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Closes now so the caller sees the error; the destructor then has nothing left to do.
  bool close() { return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0; }

 private:
  HANDLE handle_;
};

}  // namespace

char separator() {
  return '\\';
}

void writeDurably(const std::string& path, std::string_view bytes) {
  const std::string failure = "Cannot write " + quoted(path);
  const std::wstring widePath = wide(path);
  FileHandle file(CreateFileW(widePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid())
    fail(failure);
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), chunk, &written, nullptr))
      fail(failure);
    bytes.remove_prefix(written);
  }
  if (!FlushFileBuffers(file.get()))
    fail(failure);
  if (!file.close())
    fail(failure);
}

void rename(const std::string& from, const std::string& to) {
  const std::string failure = "Cannot rename " + quoted(from) + " to " + quoted(to);
  const std::wstring wideFrom = wide(from);
  const std::wstring wideTo = wide(to);
  if (!MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    fail(failure);
  }
}

void copy(const std::string& from, const std::string& to) {
  const std::string failure = "Cannot copy " + quoted(from) + " over " + quoted(to);
  const std::wstring wideFrom = wide(from);
  const std::wstring wideTo = wide(to);
  if (!CopyFileW(wideFrom.c_str(), wideTo.c_str(), FALSE))
    fail(failure);
}

void remove(const std::string& path) {
  const std::string failure = "Cannot delete " + quoted(path);
  const std::wstring widePath = wide(path);
  if (!DeleteFileW(widePath.c_str()))
    fail(failure);
}

}  // namespace mirzol::settings_file
