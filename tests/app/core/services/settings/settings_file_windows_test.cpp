#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "app/core/services/settings/settings_file.h"
#include "tests/app/core/services/settings/temporary_folder.h"

namespace mirzol {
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

}  // namespace
}  // namespace mirzol
