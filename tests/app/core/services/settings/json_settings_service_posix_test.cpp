#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/services/settings/json_settings_service.h"
#include "app/core/services/settings/settings_codec.h"
#include "app/core/services/settings/settings_file.h"
#include "state/task_runner.h"
#include "tests/app/core/services/settings/renames_refused.h"
#include "tests/app/core/services/settings/settings_store_cases.h"
#include "tests/app/core/services/settings/temporary_folder.h"
#include "tests/support/future_error.h"

namespace app::core {
namespace {

using testing::errorMessage;

namespace fs = std::filesystem;

using testing::drain;
using testing::RenamesRefused;

constexpr uid_t kNobody = 65534;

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

// Whatever stops a save, the temporary file goes with it; the settings file stays as it was.
TEST(JsonSettingsServicePosix, FailedSaveLeavesNoTemporaryFile) {
  struct Case {
    const char* name;
    bool copying;
    // Sets up the obstacle, and returns what undoes it.
    std::function<std::function<void()>(const fs::path& folder)> obstruct;
  };
  const Case kCases[] = {
      {"the disk takes no more bytes", false,
       [](const fs::path&) -> std::function<void()> {
         struct rlimit before {};
         ::getrlimit(RLIMIT_FSIZE, &before);
         struct rlimit tiny = before;
         tiny.rlim_cur = 8;
         ::signal(SIGXFSZ, SIG_IGN);
         ::setrlimit(RLIMIT_FSIZE, &tiny);
         return [before] {
           ::setrlimit(RLIMIT_FSIZE, &before);
           ::signal(SIGXFSZ, SIG_DFL);
         };
       }},
      {"the settings file turned into a folder", false,
       [](const fs::path& folder) -> std::function<void()> {
         fs::remove(folder / "settings.json");
         fs::create_directory(folder / "settings.json");
         return [] {};
       }},
      // The copy opens no link: the file it leads to stays as it was.
      {"rename refused, the settings file a link", true,
       [](const fs::path& folder) -> std::function<void()> {
         fs::rename(folder / "settings.json", folder / "real.json");
         fs::create_symlink("real.json", folder / "settings.json");
         return [] {};
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testing::TemporaryFolder root;
    const std::string original = R"({"locale": "ja"})";
    testing::writeBytes(root.path() / "settings.json", original);
    state::ManualTaskRunner main;
    state::ManualTaskRunner io;
    JsonSettingsService settings(testing::utf8(root.path()), main, io);
    RenamesRefused renames(c.copying);

    const std::function<void()> undo = c.obstruct(root.path());
    auto saved = settings.setString("locale", "de");
    drain(io, main);
    undo();
    EXPECT_TRUE(saved.hasError());
    EXPECT_FALSE(fs::exists(fs::symlink_status(root.path() / "settings.json.tmp")))
        << errorMessage(saved);
    const fs::path kept = fs::is_symlink(fs::symlink_status(root.path() / "settings.json"))
                              ? root.path() / "real.json"
                              : root.path() / "settings.json";
    if (fs::is_regular_file(kept)) {
      EXPECT_EQ(testing::readBytes(kept), original);
    }
  }
}

// The save lock holds the whole file against every other open file of it, in this process or
// another, until released; the file stays, and a link under its name is not followed.
TEST(JsonSettingsServicePosix, SaveLockIsExclusiveWhileHeldAndFollowsNoLink) {
  testing::TemporaryFolder root;
  const fs::path path = root.path() / "settings.json.lock";
  const int other = [&] {
    const settings_file::SaveLock lock(testing::utf8(path));
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(errno, EWOULDBLOCK);
    return fd;
  }();
  EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  ::close(other);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));

  testing::TemporaryFolder elsewhere;
  const fs::path victim = elsewhere.path() / "someone's file";
  fs::remove(path);
  fs::create_symlink(victim, path);
  EXPECT_THROW(settings_file::SaveLock(testing::utf8(path)), std::system_error);
  EXPECT_FALSE(fs::exists(victim));
}

// Runs `body` where file rights apply: in a child process as another user when this one is
// root. Returns what `body` returned, or a note of how the child ended.
std::string withFileRights(const fs::path& folder, const std::function<std::string()>& body) {
  if (::geteuid() != 0)
    return body();
  int channel[2];
  if (::pipe(channel) != 0)
    return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    std::string report;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      ::lchown(entry.path().c_str(), kNobody, kNobody);
    if (::chown(folder.c_str(), kNobody, kNobody) != 0 || ::setgid(kNobody) != 0 ||
        ::setuid(kNobody) != 0) {
      report = "cannot become another user";
    } else {
      try {
        report = body();
      } catch (const std::exception& e) {
        report = std::string("threw: ") + e.what();
      }
    }
    const ssize_t ignored = ::write(channel[1], report.data(), report.size());
    static_cast<void>(ignored);
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string report;
  char buffer[256];
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(got));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chown(folder.c_str(), 0, 0);
  return report;
}

// Whoever owns the settings folder, or a folder above it that others may write without the
// sticky bit, could swap what the saves write into: such a folder is refused like one that
// cannot be created.
TEST(JsonSettingsServicePosix, FolderAnotherUserControlsIsRefused) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& root)> make;
    bool refused;
  };
  const Case kCases[] = {
      {"own folder", [](const fs::path& root) { return root / "Velisto"; }, false},
      {"own folder below a shared sticky one",
       [](const fs::path& root) {
         fs::create_directories(root / "shared");
         fs::permissions(root / "shared", fs::perms::all | fs::perms::sticky_bit);
         return root / "shared" / "Velisto";
       },
       false},
      {"own folder below one all may write",
       [](const fs::path& root) {
         fs::create_directories(root / "open");
         fs::permissions(root / "open", fs::perms::all);
         return root / "open" / "Velisto";
       },
       true},
      {"folder of another user",
       [](const fs::path& root) {
         if (::geteuid() != 0)
           return fs::temp_directory_path();
         fs::create_directories(root / "Velisto");
         ::chown((root / "Velisto").c_str(), kNobody, kNobody);
         return root / "Velisto";
       },
       true},
      {"own folder below another user's",
       [](const fs::path& root) {
         fs::create_directories(root / "theirs" / "Velisto");
         if (::geteuid() == 0)
           ::chown((root / "theirs").c_str(), kNobody, kNobody);
         else
           fs::permissions(root / "theirs", fs::perms::all);
         return root / "theirs" / "Velisto";
       },
       true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testing::TemporaryFolder root;
    const fs::path folder = c.make(root.path());
    state::ManualTaskRunner main;
    state::ManualTaskRunner io;
    if (c.refused) {
      EXPECT_THROW(JsonSettingsService(testing::utf8(folder), main, io), std::system_error);
      EXPECT_FALSE(fs::exists(folder / "settings.json"));
    } else {
      EXPECT_NO_THROW(JsonSettingsService(testing::utf8(folder), main, io));
    }
  }
}

struct Posix {
  static std::string oddlySpelledFolder(const fs::path& root) {
    return testing::utf8(root) + "/./Velisto/";
  }
  static constexpr const char* kSeparator = "/";

  // File rights keep it from being read; as root, only in a child running as another user.
  static std::string whileUnreadable(const fs::path& file, const testing::UnreadableBody& body) {
    fs::permissions(file, fs::perms::none);
    const std::string report = withFileRights(file.parent_path(), [&] { return body([] {}); });
    fs::permissions(file, fs::perms::owner_read);
    return report;
  }

  static std::vector<testing::Planting> plantings() {
    return {
        {"link to another file",
         [](const fs::path& temporary, const fs::path& victim) {
           fs::create_symlink(victim, temporary);
         }},
        {"link to a file not yet there",
         [](const fs::path& temporary, const fs::path& victim) {
           fs::remove(victim);
           fs::create_symlink(victim, temporary);
         }},
        {"hard link to another file",
         [](const fs::path& temporary, const fs::path& victim) {
           fs::create_hard_link(victim, temporary);
         }},
    };
  }
};

}  // namespace

namespace testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Posix, SettingsStoreCases, Posix);
}  // namespace testing

}  // namespace app::core
