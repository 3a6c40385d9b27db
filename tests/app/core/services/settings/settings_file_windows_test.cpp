#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <system_error>
#include <thread>

#include "app/core/services/settings/settings_file.h"
#include "tests/app/core/services/settings/temporary_folder.h"

namespace app::core {
namespace {

namespace fs = std::filesystem;

// A named pipe that nobody writes to: a plain ReadFile on it would wait for ever.
class SilentPipe {
 public:
  SilentPipe()
      : name_(L"\\\\.\\pipe\\velisto-settings-" + std::to_wstring(GetCurrentProcessId())),
        handle_(CreateNamedPipeW(name_.c_str(), PIPE_ACCESS_DUPLEX,
                                 PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0,
                                 nullptr)) {}
  ~SilentPipe() {
    if (handle_ != INVALID_HANDLE_VALUE)
      CloseHandle(handle_);
  }
  SilentPipe(const SilentPipe&) = delete;
  SilentPipe& operator=(const SilentPipe&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  std::string path() const { return testing::utf8(fs::path(name_)); }

 private:
  std::wstring name_;
  HANDLE handle_;
};

TEST(SettingsFileWindows, ReadsAndWritesOnlyFilesOnADisk) {
  SilentPipe pipe;
  ASSERT_TRUE(pipe.valid());
  try {
    settings_file::read(pipe.path(), 1024);
    ADD_FAILURE() << "a pipe was read as a settings file";
  } catch (const std::system_error& e) {
    EXPECT_NE(std::string(e.what()).find("which is not a regular file"), std::string::npos)
        << e.what();
  }
}

// The save lock is a lock on the whole file that another process can open and wait for while
// it is held (sharing every way), taken by nobody else until released, and the file stays.
TEST(SettingsFileWindows, SaveLockIsExclusiveWhileHeldAndOthersCanOpenItsFile) {
  testing::TemporaryFolder root;
  const fs::path path = root.path() / "settings.json.lock";
  const auto tryLock = [](HANDLE other) {
    OVERLAPPED whole{};
    if (!LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                    MAXDWORD, &whole)) {
      return false;
    }
    UnlockFileEx(other, 0, MAXDWORD, MAXDWORD, &whole);
    return true;
  };
  HANDLE other = INVALID_HANDLE_VALUE;
  {
    const settings_file::SaveLock lock(testing::utf8(path));
    other = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE) << "the other process could not even open it";
    EXPECT_FALSE(tryLock(other));
  }
  EXPECT_TRUE(tryLock(other));
  CloseHandle(other);
  EXPECT_TRUE(fs::is_regular_file(path));
}

TEST(SettingsFileWindows, TellsFilesFromFoldersAndAbsentPaths) {
  testing::TemporaryFolder root;
  testing::writeBytes(root.path() / "settings.json", "{}");
  fs::create_directory(root.path() / "folder");
  EXPECT_EQ(settings_file::kindOf(testing::utf8(root.path() / "settings.json")),
            settings_file::FileKind::regular);
  EXPECT_EQ(settings_file::kindOf(testing::utf8(root.path() / "folder")),
            settings_file::FileKind::other);
  EXPECT_EQ(settings_file::kindOf(testing::utf8(root.path() / "missing.json")),
            settings_file::FileKind::missing);
  EXPECT_EQ(settings_file::kindOf(testing::utf8(root.path() / "missing" / "settings.json")),
            settings_file::FileKind::missing);
  EXPECT_TRUE(settings_file::canCreateFilesIn(testing::utf8(root.path())));
  EXPECT_FALSE(settings_file::canCreateFilesIn(testing::utf8(root.path() / "missing")));
}

// Replacing keeps what the settings file carries besides its bytes, as ReplaceFileW does.
TEST(SettingsFileWindows, ReplaceKeepsTheAttributesOfTheReplacedFile) {
  testing::TemporaryFolder root;
  const fs::path file = root.path() / "settings.json";
  const fs::path temporary = root.path() / "settings.json.tmp";
  testing::writeBytes(file, "old");
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
  testing::writeBytes(temporary, "new");

  settings_file::replace(testing::utf8(temporary), testing::utf8(file));
  EXPECT_EQ(testing::readBytes(file), "new");
  EXPECT_FALSE(fs::exists(temporary));
  // Wine's ReplaceFileW does not carry attributes over; Windows' does.
  const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  if (!wine) {
    EXPECT_NE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  }
}

// A program that holds the file for a moment (a scanner, an indexer) only delays the move: it
// is tried again shortly before the copy is tried.
TEST(SettingsFileWindows, MoveIsRetriedWhileTheFileIsHeldForAMoment) {
  testing::TemporaryFolder root;
  const fs::path file = root.path() / "settings.json";
  const fs::path temporary = root.path() / "settings.json.tmp";
  testing::writeBytes(file, "old");
  testing::writeBytes(temporary, "new");
  // Neither moved over, nor written into, while held.
  HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread release([held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    CloseHandle(held);
  });

  settings_file::replace(testing::utf8(temporary), testing::utf8(file));
  release.join();
  EXPECT_EQ(testing::readBytes(file), "new");
  EXPECT_FALSE(fs::exists(temporary));
}

// The temporary file is always a new one (CREATE_NEW): a stale file, even a hard link to
// another file, is removed first rather than written through.
TEST(SettingsFileWindows, WriteFreshNeverWritesThroughWhatWasThere) {
  testing::TemporaryFolder root;
  const fs::path temporary = root.path() / "settings.json.tmp";
  const fs::path other = root.path() / "other.txt";
  testing::writeBytes(other, "not yours");
  ASSERT_TRUE(CreateHardLinkW(temporary.c_str(), other.c_str(), nullptr));

  settings_file::writeFresh(testing::utf8(temporary), "fresh");
  EXPECT_EQ(testing::readBytes(temporary), "fresh");
  EXPECT_EQ(testing::readBytes(other), "not yours");

  fs::create_directory(root.path() / "folder.tmp");
  EXPECT_THROW(settings_file::writeFresh(testing::utf8(root.path() / "folder.tmp"), "x"),
               std::system_error);
  EXPECT_TRUE(fs::is_directory(root.path() / "folder.tmp"));
}

}  // namespace
}  // namespace app::core
