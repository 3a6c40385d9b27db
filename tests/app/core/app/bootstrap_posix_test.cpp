/*
 * Adds rows to the parameterized BootstrapFolderTest for folder states that need POSIX calls or
 * rights: a FIFO, folders without write rights, a foreign owner, a folder open to all. A row puts
 * the data folder in that state before the start, expects the settings not to be kept, and
 * afterwards checks what is on the disk. Rows that depend on the user's rights carry a skip
 * function, which returns a reason to skip or null to run.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/core/app/bootstrap_fixture.h"

namespace app::core::testing {
namespace {

namespace fs = std::filesystem;

const char* whenRoot() {
  return ::geteuid() == 0 ? "runs as root, for whom folder rights do not bite" : nullptr;
}

const char* unlessRoot() {
  return ::geteuid() != 0 ? "only root can give a folder to another user" : nullptr;
}

const FolderCase kPosixFolderCases[] = {
    // Read at start with a blocking open, a FIFO without a writer would hang the UI thread.
    {"settings.json is a FIFO",
     [](const fs::path& dataDir) {
       fs::create_directories(dataDir / "velisto");
       // A failed ASSERT leaves only this lambda; the test body goes on, and the row's check then
       // reports the missing FIFO.
       ASSERT_EQ(::mkfifo((dataDir / "velisto" / "settings.json").c_str(), 0600), 0);
     },
     false, [] { return static_cast<const char*>(nullptr); },
     [](const fs::path& dataDir) {
       EXPECT_TRUE(fs::is_fifo(dataDir / "velisto" / "settings.json"));
       EXPECT_FALSE(fs::exists(dataDir / "velisto" / "settings.json.tmp"));
     }},
    {"settings.json is a folder",
     [](const fs::path& dataDir) { fs::create_directories(dataDir / "velisto" / "settings.json"); },
     false, [] { return static_cast<const char*>(nullptr); },
     [](const fs::path& dataDir) {
       EXPECT_TRUE(fs::is_directory(dataDir / "velisto" / "settings.json"));
     }},
    {"the data folder may not be written",
     [](const fs::path& dataDir) {
       fs::create_directories(dataDir);
       // Read and execute stay, so the check can still look inside: without execute, fs::exists
       // would throw on the permission error.
       fs::permissions(dataDir, fs::perms::owner_read | fs::perms::owner_exec);
     },
     false, whenRoot,
     [](const fs::path& dataDir) {
       EXPECT_FALSE(fs::exists(dataDir / "velisto"));
       fs::permissions(dataDir, fs::perms::owner_all);
     }},
    {"the product's folder may not be written",
     [](const fs::path& dataDir) {
       fs::create_directories(dataDir / "velisto");
       fs::permissions(dataDir / "velisto", fs::perms::owner_read | fs::perms::owner_exec);
     },
     false, whenRoot,
     [](const fs::path& dataDir) {
       EXPECT_FALSE(fs::exists(dataDir / "velisto" / "settings.json"));
       fs::permissions(dataDir / "velisto", fs::perms::owner_all);
     }},
    // Another user could swap the folder's content under the saves (a shared /tmp when neither
    // HOME nor XDG_CONFIG_HOME is set).
    {"the product's folder belongs to another user",
     [](const fs::path& dataDir) {
       fs::create_directories(dataDir / "velisto");
       // This row runs as root, whom write rights do not stop, so a missing settings.json points
       // to the owner as the reason.
       ASSERT_EQ(::chown((dataDir / "velisto").c_str(), 65534, 65534), 0);
     },
     false, unlessRoot,
     [](const fs::path& dataDir) {
       EXPECT_FALSE(fs::exists(dataDir / "velisto" / "settings.json"));
     }},
    {"the data folder may be written by all",
     [](const fs::path& dataDir) {
       fs::create_directories(dataDir);
       // fs::permissions sets these bits exactly, whereas the rights given by create_directories
       // are cut by the umask.
       fs::permissions(dataDir, fs::perms::all);
     },
     false, [] { return static_cast<const char*>(nullptr); },
     [](const fs::path& dataDir) {
       EXPECT_FALSE(fs::exists(dataDir / "velisto" / "settings.json"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Posix, BootstrapFolderTest, ::testing::ValuesIn(kPosixFolderCases),
                         folderCaseName);

}  // namespace
}  // namespace app::core::testing
