#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "app/core/services/settings/settings_file.h"

namespace app::core::settings_file {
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
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }
  // Closes now so the caller sees the error; the destructor then has nothing left to do.
  int close() { return ::close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

// Non-blocking, so a FIFO without a writer (or, for writing, without a reader) or a device that
// waits for a peer cannot stall the open; a regular file reads and writes as ever.
FileDescriptor openRegular(const std::string& path, int flags, const std::string& failure) {
  FileDescriptor fd(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  if (!fd.valid())
    fail(failure);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0)
    fail(failure);
  if (!S_ISREG(status.st_mode)) {
    throw std::system_error(EPERM, std::generic_category(),
                            failure + ", which is not a regular file");
  }
  return fd;
}

// At most `limit` bytes: one past the caller's limit tells an oversized file apart without
// reading all of it.
std::string readAll(const std::string& path, std::size_t limit, const std::string& failure) {
  FileDescriptor fd = openRegular(path, O_RDONLY, failure);
  std::string bytes;
  char buffer[8192];
  while (bytes.size() < limit) {
    const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
    const ssize_t got = ::read(fd.get(), buffer, wanted);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      fail(failure);
    }
    if (got == 0)
      break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

void writeAll(const FileDescriptor& fd, std::string_view bytes, const std::string& failure) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd.get(), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      fail(failure);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void syncAndClose(FileDescriptor& fd, const std::string& failure) {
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

FileKind kindOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0)
    return errno == ENOENT ? FileKind::missing : FileKind::other;
  return S_ISREG(status.st_mode) ? FileKind::regular : FileKind::other;
}

bool canCreateFilesIn(const std::string& folder) {
  // The effective ids decide, as they do for the save itself; a read-only mount says no too.
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

void requireOwnFolder(const std::string& folder) {
  const std::string failure = "Cannot keep settings in " + quoted(folder);
  char* resolved = ::realpath(folder.c_str(), nullptr);
  if (resolved == nullptr)
    fail(failure);
  std::string path(resolved);
  std::free(resolved);
  const uid_t user = ::geteuid();
  for (bool own = true;; own = false) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
      fail(failure);
    // The settings folder must be the user's own; above it the system's is fine too, as long
    // as nobody else may rename what it holds (a shared folder like /tmp is sticky).
    const bool owner = status.st_uid == user || (!own && status.st_uid == 0);
    const bool shared = (status.st_mode & S_IWOTH) != 0 && (status.st_mode & S_ISVTX) == 0;
    if (!owner || shared) {
      throw std::system_error(
          EPERM, std::generic_category(),
          failure + ", which another user " + (own ? "owns" : "controls through " + quoted(path)));
    }
    if (path == "/")
      return;
    const auto slash = path.rfind('/');
    path = slash == 0 ? "/" : path.substr(0, slash);
  }
}

std::string read(const std::string& path, std::size_t limit) {
  const std::string bytes = readAll(path, limit + 1, "Cannot read " + quoted(path));
  if (bytes.size() > limit) {
    throw std::system_error(std::make_error_code(std::errc::file_too_large),
                            "Cannot read " + quoted(path));
  }
  return bytes;
}

void writeFresh(const std::string& path, std::string_view bytes) {
  const std::string failure = "Cannot write " + quoted(path);
  // Whatever sits under the name is dropped rather than opened: a link there may lead to
  // someone else's file.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    fail(failure);
  FileDescriptor fd(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd.valid())
    fail(failure);
  try {
    writeAll(fd, bytes, failure);
    syncAndClose(fd, failure);
  } catch (...) {
    ::unlink(path.c_str());
    throw;
  }
}

void rename(const std::string& from, const std::string& to) {
  const std::string failure = "Cannot rename " + quoted(from) + " to " + quoted(to);
  if (::rename(from.c_str(), to.c_str()) != 0)
    fail(failure);
  syncFolderOf(to);
}

void copy(const std::string& from, const std::string& to, bool& touched) {
  const std::string failure = "Cannot copy " + quoted(from) + " over " + quoted(to);
  touched = false;
  const std::string bytes = readAll(from, std::numeric_limits<std::size_t>::max(), failure);
  // Never through a link: the copy lands in the file under this very name.
  FileDescriptor fd = openRegular(to, O_WRONLY | O_CREAT | O_NOFOLLOW, failure);
  touched = true;
  if (::ftruncate(fd.get(), 0) != 0)
    fail(failure);
  writeAll(fd, bytes, failure);
  syncAndClose(fd, failure);
  syncFolderOf(to);
}

SaveLock::SaveLock(const std::string& path, Wait wait) : handle_(-1) {
  const std::string failure = "Cannot lock " + quoted(path);
  // Never through a link, and never kept open by a program this one starts.
  FileDescriptor fd = openRegular(path, O_RDWR | O_CREAT | O_NOFOLLOW, failure);
  const int operation = wait == Wait::untilFree ? LOCK_EX : LOCK_EX | LOCK_NB;
  while (::flock(fd.get(), operation) != 0) {
    if (errno == EWOULDBLOCK && wait == Wait::no)
      return;
    if (errno != EINTR)
      fail(failure);
  }
  handle_ = fd.release();
}

SaveLock::~SaveLock() {
  // Closing the only descriptor of the open file releases the lock.
  if (held())
    ::close(static_cast<int>(handle_));
}

bool SaveLock::held() const {
  return handle_ >= 0;
}

void remove(const std::string& path) {
  const std::string failure = "Cannot delete " + quoted(path);
  if (::unlink(path.c_str()) != 0)
    fail(failure);
}

}  // namespace app::core::settings_file
