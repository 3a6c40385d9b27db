#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/core/services/settings/json_settings_service.h"
#include "state/task_runner.h"
#include "tests/app/core/services/settings/temporary_folder.h"
#include "tests/support/future_error.h"

namespace mirzol {
namespace {

using testing::errorMessage;

namespace fs = std::filesystem;

void drain(state::ManualTaskRunner& io, state::ManualTaskRunner& main) {
  while (io.runUntilIdle() + main.runUntilIdle() > 0) {
  }
}

TEST(JsonSettingsServicePosix, JoinsTheFolderWithASlashAsPlainText) {
  testing::TemporaryFolder root;
  state::ManualTaskRunner main;
  state::ManualTaskRunner io;
  const std::string folder = testing::utf8(root.path()) + "/./Velisto/";
  JsonSettingsService settings(folder, main, io);
  EXPECT_EQ(settings.filePath(), folder + "/settings.json");

  settings.setString("locale", "de");
  drain(io, main);
  EXPECT_EQ(testing::readBytes(root.path() / "Velisto" / "settings.json"),
            "{\n  \"locale\": \"de\"\n}");
}

// A FIFO, a device or a folder under the settings file's name: opening it the usual way could
// wait for ever (a FIFO without a writer) or act on a device, so it is never opened as a file,
// never replaced, and the run keeps its settings in memory.
TEST(JsonSettingsServicePosix, NonRegularSettingsFileIsNeitherReadNorReplaced) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> make;
    std::function<bool(const fs::path& file)> stillThere;
  };
  const Case kCases[] = {
      {"FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       [](const fs::path& file) { return fs::is_fifo(file); }},
      {"link to a character device",
       [](const fs::path& file) { fs::create_symlink("/dev/null", file); },
       [](const fs::path& file) {
         return fs::is_symlink(fs::symlink_status(file)) && fs::is_character_file(file);
       }},
      {"folder", [](const fs::path& file) { fs::create_directory(file); },
       [](const fs::path& file) { return fs::is_directory(file); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testing::TemporaryFolder root;
    state::ManualTaskRunner main;
    state::ManualTaskRunner io;
    const fs::path file = root.path() / "settings.json";
    c.make(file);

    JsonSettingsService settings(testing::utf8(root.path()), main, io);
    EXPECT_FALSE(settings.persists());
    EXPECT_EQ(settings.getString("locale"), std::nullopt);

    auto saved = settings.setString("locale", "de");
    drain(io, main);
    ASSERT_TRUE(saved.isDone());
    EXPECT_TRUE(saved.hasError());
    EXPECT_NE(errorMessage(saved).find("which is not a regular file"), std::string::npos)
        << errorMessage(saved);
    EXPECT_EQ(settings.getString("locale"), "de") << "kept in memory for the run";
    EXPECT_TRUE(c.stillThere(file));
    EXPECT_FALSE(fs::exists(root.path() / "settings.json.tmp"));
  }
}

// A FIFO in place of the temporary file, with or without a reader on the other end, is dropped
// rather than opened: the save neither waits nor writes into it.
TEST(JsonSettingsServicePosix, FifoInPlaceOfTheTemporaryFileIsReplacedWithoutWaiting) {
  for (const bool reader : {false, true}) {
    SCOPED_TRACE(reader ? "with a reader" : "without a reader");
    testing::TemporaryFolder root;
    state::ManualTaskRunner main;
    state::ManualTaskRunner io;
    const fs::path temporary = root.path() / "settings.json.tmp";
    ASSERT_EQ(::mkfifo(temporary.c_str(), 0600), 0);
    const int other = reader ? ::open(temporary.c_str(), O_RDONLY | O_NONBLOCK) : -1;

    JsonSettingsService settings(testing::utf8(root.path()), main, io);
    EXPECT_TRUE(settings.persists());
    auto saved = settings.setString("locale", "de");
    drain(io, main);
    ASSERT_TRUE(saved.isDone());
    EXPECT_FALSE(saved.hasError()) << errorMessage(saved);
    EXPECT_EQ(testing::readBytes(root.path() / "settings.json"), "{\n  \"locale\": \"de\"\n}");
    if (other >= 0) {
      char byte = 0;
      EXPECT_LE(::read(other, &byte, 1), 0) << "nothing was written into the FIFO";
      ::close(other);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
  }
}

TEST(JsonSettingsServicePosix, FolderThatRefusesNewFilesIsNotKept) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "runs as root, for whom folder rights do not bite";
  testing::TemporaryFolder root;
  state::ManualTaskRunner main;
  state::ManualTaskRunner io;
  testing::writeBytes(root.path() / "settings.json", R"({"locale": "ja"})");
  fs::permissions(root.path(), fs::perms::owner_read | fs::perms::owner_exec);

  JsonSettingsService settings(testing::utf8(root.path()), main, io);
  EXPECT_FALSE(settings.persists());
  EXPECT_EQ(settings.getString("locale"), "ja") << "what is there is still read";
  fs::permissions(root.path(), fs::perms::owner_all);
}

}  // namespace
}  // namespace mirzol
