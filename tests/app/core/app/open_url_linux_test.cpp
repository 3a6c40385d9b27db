/*
 * Checks that a web address is opened on Linux by starting a program with the address as its
 * single argument. The tests put a small recorder script in the opener's place. It writes its
 * arguments to an inherited pipe, and the test reads that pipe to the end, which also waits for
 * the script to finish. Programs that cannot start and addresses that are not web addresses must
 * show up as errors in the returned future.
 */
#include "app/core/app/open_url_linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/core/app/open_url.h"
#include "state/task_runner.h"
#include "tests/support/scoped_env.h"

namespace app::core {
namespace {

namespace fs = std::filesystem;

// Owns a fresh folder and removes it with its content at the end of the scope. It cannot be
// copied, as two owners would remove the same folder.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "velisto-open-url-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer; afterwards
    // pattern holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::system_error(errno, std::generic_category());
    path_ = pattern;
  }
  ~TempDir() {
    // With an error code remove_all reports failure there instead of throwing, which a destructor
    // must not do.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A pipe whose write end the started program inherits. Reading to the end returns once every
// copy of the write end is closed, i.e. when the program has finished: no waiting on time.
class Pipe {
 public:
  Pipe() {
    if (pipe(fds_) != 0)
      throw std::system_error(errno, std::generic_category());
    // The read end closes when a program is executed, while the write end stays open for the
    // script to inherit.
    fcntl(fds_[0], F_SETFD, FD_CLOEXEC);
  }
  ~Pipe() {
    closeWriteEnd();
    close(fds_[0]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int writeEnd() const { return fds_[1]; }
  void closeWriteEnd() {
    if (fds_[1] >= 0)
      close(fds_[1]);
    // The -1 marks the end as closed, so the destructor after readAll does not close a number that
    // may by then belong to another file.
    fds_[1] = -1;
  }
  std::string readAll() {
    // This process's own copy must go first, or read would wait forever for an end that cannot
    // come.
    closeWriteEnd();
    std::string text;
    char chunk[256];
    ssize_t n = 0;
    while ((n = read(fds_[0], chunk, sizeof chunk)) > 0)
      text.append(chunk, static_cast<size_t>(n));
    return text;
  }

 private:
  int fds_[2] = {-1, -1};
};

// Writes a script that reports its argument count and each argument, bracketed, to `fd`.
fs::path writeRecorder(const fs::path& path, int fd) {
  std::ofstream script(path);
  // The descriptor number is written into the script: for 5 the redirection is " >&5". The script
  // therefore belongs to one pipe and is written anew for the next.
  const std::string to = " >&" + std::to_string(fd);
  script << "#!/bin/sh\n"
         << "printf '%s\\n' \"$#\"" << to << "\n"
         << "for a in \"$@\"; do printf '[%s]' \"$a\"" << to << "; done\n";
  // Flushes the script and ends the write access; Linux refuses to execute a file that is still
  // open for writing.
  script.close();
  fs::permissions(path, fs::perms::owner_all);
  return path;
}

std::string errorMessage(const state::Future<>& future) {
  try {
    std::rethrow_exception(future.error());
  } catch (const std::exception& error) {
    return error.what();
  }
}

TEST(OpenUrlLinux, AddressArrivesAsOneUntouchedArgument) {
  const std::string kAddresses[] = {
      "https://mirzol.app/feedback/?utm_source=velisto&utm_medium=footer",
      "https://mirzol.app/a b\tc",
      "http://x/\"quoted\" 'single' ;echo injected; $(id) `id` | cat > /tmp/x & *",
      "https://mirzol.app/Größe/日本",
  };
  TempDir dir;
  for (const auto& address : kAddresses) {
    Pipe pipe;
    const fs::path recorder = writeRecorder(dir.path() / "recorder", pipe.writeEnd());
    state::ManualTaskRunner runner;
    const auto future = openUrlWithProgram(address, runner, recorder.string());
    ASSERT_TRUE(future.isDone());
    ASSERT_FALSE(future.hasError()) << errorMessage(future);
    // The count of 1 shows that spaces did not split the address, and the bracketed text that no
    // shell expanded it.
    EXPECT_EQ(pipe.readAll(), "1\n[" + address + "]");
  }
}

TEST(OpenUrlLinux, DefaultOpenerIsXdgOpenFromThePath) {
  TempDir dir;
  Pipe pipe;
  writeRecorder(dir.path() / "xdg-open", pipe.writeEnd());
  const char* oldPath = std::getenv("PATH");
  // The folder goes in front of the old search path, so the recorder is found before an installed
  // xdg-open.
  const std::string path = dir.path().string() + ":" + (oldPath ? oldPath : "/usr/bin:/bin");
  state::ManualTaskRunner runner;
  const auto future = [&] {
    // The changed PATH lasts just for the call: the lambda's end destroys the guard before the
    // results are checked.
    const testing::ScopedEnv onPath("PATH", path);
    return openUrl("https://mirzol.app/feedback/", runner);
  }();
  ASSERT_FALSE(future.hasError()) << errorMessage(future);
  EXPECT_EQ(pipe.readAll(), "1\n[https://mirzol.app/feedback/]");
}

TEST(OpenUrlLinux, ProgramThatCannotStartFailsTheCompletion) {
  TempDir dir;
  const fs::path notExecutable = dir.path() / "plain-file";
  // The file is created without an execute right, which makes starting it fail with
  // permission_denied and not as missing.
  std::ofstream(notExecutable) << "#!/bin/sh\n";
  struct Case {
    std::string program;
    std::errc error;
  };
  const Case kCases[] = {
      {(dir.path() / "missing").string(), std::errc::no_such_file_or_directory},
      {"velisto-no-such-program-on-path", std::errc::no_such_file_or_directory},
      {notExecutable.string(), std::errc::permission_denied},
  };
  for (const auto& c : kCases) {
    state::ManualTaskRunner runner;
    const auto future = openUrlWithProgram("https://mirzol.app", runner, c.program);
    ASSERT_TRUE(future.hasError()) << c.program;
    try {
      std::rethrow_exception(future.error());
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code(), std::make_error_code(c.error)) << c.program;
      EXPECT_NE(std::string(error.what()).find("\"https://mirzol.app\""), std::string::npos);
    }
  }
}

TEST(OpenUrlLinux, NonWebAddressIsRefusedBeforeAnythingStarts) {
  TempDir dir;
  Pipe pipe;
  const fs::path recorder = writeRecorder(dir.path() / "recorder", pipe.writeEnd());
  for (const std::string address : {"file:///etc/passwd", "--help", "/usr/bin/xterm", ""}) {
    state::ManualTaskRunner runner;
    const auto future = openUrlWithProgram(address, runner, recorder.string());
    ASSERT_TRUE(future.hasError()) << address;
    EXPECT_THROW(std::rethrow_exception(future.error()), std::invalid_argument) << address;
  }
  // The recorder prints its argument count even when called with none, so an empty pipe proves
  // that it did not run.
  EXPECT_EQ(pipe.readAll(), "");
}

}  // namespace
}  // namespace app::core
