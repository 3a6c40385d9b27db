#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "app/core/services/settings/settings_file.h"

namespace mirzol::settings_file {
namespace {

// Messages are composed before the call that may fail, so nothing can overwrite errno.
[[noreturn]] void fail(const std::string& what) {
  const int error = errno;
  throw std::system_error(error, std::generic_category(), what);
}

std::string quoted(const std::string& path) {
  return "\"" + path + "\"";
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now so the caller sees the error; the destructor then has nothing left to do.
  int close() { return ::close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

std::string readAll(const std::string& path, const std::string& failure) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid())
    fail(failure);
  std::string bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      fail(failure);
    }
    if (got == 0)
      return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

void writeAndSync(const std::string& path, std::string_view bytes, const std::string& failure) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!fd.valid())
    fail(failure);
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd.get(), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      fail(failure);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::fsync(fd.get()) != 0)
    fail(failure);
  if (fd.close() != 0)
    fail(failure);
}

// Makes a rename durable. Best effort: some file systems refuse to sync a folder, and the
// rename itself has already happened.
void syncFolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid())
    ::fsync(fd.get());
}

}  // namespace

char separator() {
  return '/';
}

void writeDurably(const std::string& path, std::string_view bytes) {
  writeAndSync(path, bytes, "Cannot write " + quoted(path));
}

void rename(const std::string& from, const std::string& to) {
  const std::string failure = "Cannot rename " + quoted(from) + " to " + quoted(to);
  if (::rename(from.c_str(), to.c_str()) != 0)
    fail(failure);
  syncFolderOf(to);
}

void copy(const std::string& from, const std::string& to) {
  const std::string failure = "Cannot copy " + quoted(from) + " over " + quoted(to);
  writeAndSync(to, readAll(from, failure), failure);
}

void remove(const std::string& path) {
  const std::string failure = "Cannot delete " + quoted(path);
  if (::unlink(path.c_str()) != 0)
    fail(failure);
}

}  // namespace mirzol::settings_file
