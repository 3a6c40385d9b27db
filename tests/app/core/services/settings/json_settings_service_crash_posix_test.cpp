#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/core/services/settings/json_settings_service.h"
#include "app/core/services/settings/settings_codec.h"
#include "app/core/services/settings/settings_file.h"
#include "state/task_runner.h"
#include "tests/app/core/services/settings/temporary_folder.h"

namespace app::core {
namespace {

namespace fs = std::filesystem;

void drain(state::ManualTaskRunner& io, state::ManualTaskRunner& main) {
  while (io.runUntilIdle() + main.runUntilIdle() > 0) {
  }
}

// Large enough that a copy of the file takes a while, so kills land inside it.
const std::string kPadding(4 * 1024, 'p');

// The file's complete content with "locale" being `locale`.
std::string completeContent(const char* locale, const std::string& padding = kPadding) {
  const std::string text = R"({"other": 123456789012345678901234567890, "padding": ")" + padding +
                           R"(", "locale": ")" + locale + R"("})";
  std::optional<DecodedSettings> decoded = decodeSettings(text);
  decoded->texts.erase("locale");
  return encodeSettings(decoded->values, decoded->texts);
}

// A process that saves for ever, switching "locale" between `first` and `second`, until it is
// killed. It tells `ready` once it has loaded the settings, and `failures` (when given) of
// every save that failed.
[[noreturn]] void saveForEver(const std::string& folder, bool copying, int ready,
                              const char* first = "de", const char* second = "fr",
                              int failures = -1) {
  try {
    settings_file::refuseRenamesForTesting(copying);
    state::ManualTaskRunner main;
    state::ManualTaskRunner io;
    JsonSettingsService settings(folder, main, io);
    const char loaded = 1;
    if (::write(ready, &loaded, 1) != 1)
      ::_exit(1);
    for (unsigned i = 0;; ++i) {
      const state::Future<> saved = settings.setString("locale", i % 2 == 0 ? first : second);
      drain(io, main);
      if (saved.hasError() && failures >= 0) {
        const char failed = 1;
        const ssize_t ignored = ::write(failures, &failed, 1);
        static_cast<void>(ignored);
      }
    }
  } catch (...) {
    ::_exit(1);
  }
}

struct Tally {
  int kills = 0;
  int stops = 0;
  int damagedFile = 0;
  int temporaryLeft = 0;
};

// What a start finds now in `folder` must be one of the two complete contents.
void expectOldOrNew(const fs::path& folder, Tally& tally, const std::string& when) {
  static const std::string kComplete[] = {completeContent("de"), completeContent("fr")};
  const std::string onDisk = testing::readBytes(folder / "settings.json");
  if (onDisk != kComplete[0] && onDisk != kComplete[1])
    ++tally.damagedFile;
  if (fs::exists(fs::symlink_status(folder / "settings.json.tmp")))
    ++tally.temporaryLeft;

  state::ManualTaskRunner main;
  state::ManualTaskRunner io;
  JsonSettingsService loaded(testing::utf8(folder), main, io);
  const std::optional<std::string> locale = loaded.getString("locale");
  EXPECT_TRUE(locale == "de" || locale == "fr")
      << when << " left " << (locale ? *locale : "no locale")
      << "; on disk: " << onDisk.substr(0, 100);
  EXPECT_EQ(loaded.getString("padding"), kPadding) << when;
}

// A crash at any moment of a save, by rename or by copy, leaves either the old or the new
// complete content for the next start: never the defaults, never a lost unknown key. Each
// saving process is stopped a few times at random moments, the disk then being exactly what a
// kill would leave, and finally killed; the next one starts from what is left.
TEST(JsonSettingsServiceCrash, KillDuringASaveLeavesTheOldOrTheNewSettings) {
  constexpr int kKillsPerPath = 150;
  constexpr int kStopsPerProcess = 4;
  std::mt19937 random(20240611u);
  std::uniform_int_distribution<int> pause(0, 1000);
  const auto sleepAWhile = [&] { ::usleep(static_cast<useconds_t>(pause(random))); };
  // Memory-backed where there is such a folder: a kill loses nothing a flush would have kept,
  // and without the wait for the disk many more kills fit in the same time.
  const fs::path base =
      fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  for (const bool copying : {false, true}) {
    SCOPED_TRACE(copying ? "by copy" : "by rename");
    testing::TemporaryFolder root(base);
    const fs::path folder = root.path() / "Velisto";
    testing::writeBytes(folder / "settings.json", completeContent("de"));
    Tally tally;
    for (int kill = 0; kill < kKillsPerPath && !HasFailure(); ++kill) {
      int ready[2];
      ASSERT_EQ(::pipe(ready), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0)
        saveForEver(testing::utf8(folder), copying, ready[1]);
      char started = 0;
      ASSERT_EQ(::read(ready[0], &started, 1), 1);
      ::close(ready[0]);
      ::close(ready[1]);

      int status = 0;
      for (int stop = 0; stop < kStopsPerProcess && !HasFailure(); ++stop) {
        sleepAWhile();
        ::kill(child, SIGSTOP);
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status));
        ++tally.stops;
        expectOldOrNew(folder, tally, "stop " + std::to_string(tally.stops));
        ::kill(child, SIGCONT);
      }
      sleepAWhile();
      ::kill(child, SIGKILL);
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself";
      ++tally.kills;
      expectOldOrNew(folder, tally, "kill " + std::to_string(kill));
    }
    // The figures show that the kills reached the delicate moments.
    std::cout << (copying ? "by copy: " : "by rename: ") << tally.kills << " kills and "
              << tally.stops << " stops; " << tally.damagedFile
              << " found a damaged settings file, " << tally.temporaryLeft << " a temporary file\n";
  }
}

// Starts a process that saves `first` and `second` in turn into `folder`, once it has loaded.
pid_t startSaver(const std::string& folder, bool copying, const char* first, const char* second,
                 int failures) {
  int ready[2];
  if (::pipe(ready) != 0)
    return -1;
  const pid_t child = ::fork();
  if (child == 0)
    saveForEver(folder, copying, ready[1], first, second, failures);
  char started = 0;
  const bool loaded = child > 0 && ::read(ready[0], &started, 1) == 1;
  ::close(ready[0]);
  ::close(ready[1]);
  return loaded ? child : -1;
}

// Two windows on two monitors: two processes saving into one folder, each its own two values,
// both killed at a random moment, again and again. What the next start finds is always one
// complete content of one of them, never a temporary file that the other was still writing or
// had replaced; by rename the settings file itself is always complete.
TEST(JsonSettingsServiceCrash, TwoProcessesSavingIntoOneFolderAlwaysLeaveOneCompleteContent) {
  constexpr int kRoundsPerPath = 150;
  // Long writes widen the moments at which the two could meet.
  const std::string padding(8 * 1024, 'p');
  const char* const kLocales[] = {"de", "fr", "ja", "ko"};
  std::vector<std::string> complete;
  for (const char* locale : kLocales)
    complete.push_back(completeContent(locale, padding));

  std::mt19937 random(20250301u);
  std::uniform_int_distribution<int> pause(0, 3000);
  const fs::path base =
      fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  for (const bool copying : {false, true}) {
    SCOPED_TRACE(copying ? "by copy" : "by rename");
    testing::TemporaryFolder root(base);
    const fs::path folder = root.path() / "Velisto";
    testing::writeBytes(folder / "settings.json", complete[0]);
    std::set<std::string> seen;
    int damagedFile = 0;
    // Where the savers count their failed saves; never waited on, even when full.
    int failures[2];
    ASSERT_EQ(::pipe2(failures, O_NONBLOCK | O_CLOEXEC), 0);
    int failedSaves = 0;
    const bool failedBefore = HasFailure();
    for (int round = 0; round < kRoundsPerPath && HasFailure() == failedBefore; ++round) {
      const pid_t savers[] = {
          startSaver(testing::utf8(folder), copying, kLocales[0], kLocales[1], failures[1]),
          startSaver(testing::utf8(folder), copying, kLocales[2], kLocales[3], failures[1])};
      ASSERT_GT(savers[0], 0);
      ASSERT_GT(savers[1], 0);
      ::usleep(static_cast<useconds_t>(pause(random)));
      for (const pid_t saver : savers)
        ::kill(saver, SIGKILL);
      for (const pid_t saver : savers) {
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
      }

      char buffer[256];
      for (ssize_t got; (got = ::read(failures[0], buffer, sizeof buffer)) > 0;)
        failedSaves += static_cast<int>(got);
      const std::string onDisk = testing::readBytes(folder / "settings.json");
      if (std::find(complete.begin(), complete.end(), onDisk) == complete.end())
        ++damagedFile;
      if (!copying) {
        EXPECT_NE(std::find(complete.begin(), complete.end(), onDisk), complete.end())
            << "round " << round << ": not one complete content, " << onDisk.size() << " bytes";
      }
      state::ManualTaskRunner main;
      state::ManualTaskRunner io;
      JsonSettingsService loaded(testing::utf8(folder), main, io);
      const std::optional<std::string> locale = loaded.getString("locale");
      ASSERT_TRUE(locale.has_value()) << "round " << round << ": the settings were lost";
      EXPECT_NE(std::find(std::begin(kLocales), std::end(kLocales), *locale), std::end(kLocales));
      EXPECT_EQ(loaded.getString("padding"), padding) << "round " << round;
      seen.insert(*locale);
    }
    ::close(failures[0]);
    ::close(failures[1]);
    // Both wrote, so the kills met both at work.
    std::cout << (copying ? "by copy: " : "by rename: ") << "contents seen: " << seen.size()
              << " of 4; " << damagedFile << " found a damaged settings file\n";
    EXPECT_GE(seen.size(), 3u);
    // Neither took the other's temporary file away, nor found its name taken.
    EXPECT_EQ(failedSaves, 0);
  }
}

}  // namespace
}  // namespace app::core
