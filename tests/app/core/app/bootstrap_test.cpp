/*
 * Checks how the product finds its settings folder, prepares its window and starts when parts of
 * that fail. The folder rules are tested as a plain function of a made-up environment. The start
 * tests set the platform's answers first, call start, drain the runner, and then read the recorded
 * calls and the text drawn by a frame. The folder test does the same with a shell around the home
 * view, once for each row given to BootstrapFolderTest, and compares the notice on screen and the
 * files on disk with the row.
 */
#include "app/core/app/bootstrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/core/app/shell_strings.h"
#include "app/product/product_identity.h"
#include "tests/app/core/app/bootstrap_fixture.h"
#include "tests/support/scoped_env.h"
#include "tests/ui/support/fake_engine.h"
#include "ui/core/binding.h"
#include "ui/views/text.h"

namespace app::core {

using testing::BootstrapFolderTest;

namespace {

// Builds an environment from a map instead of the process's real variables. The lambda captures
// the map by value, since it outlives this call. A name that is absent gives nullopt, while a name
// mapped to an empty text gives that empty text, so the cases can tell unset from empty.
SettingsEnvironment environmentOf(std::map<std::string, std::string> variables, bool windows) {
  SettingsEnvironment env;
  env.variable = [variables](const char* name) -> std::optional<std::string> {
    auto it = variables.find(name);
    if (it == variables.end())
      return std::nullopt;
    return it->second;
  };
  // The Windows folder ends in a separator and the other one does not; the expected paths have a
  // single separator after either.
  env.temporaryFolder = windows ? "C:\\Users\\ann\\AppData\\Local\\Temp\\" : "/tmp";
  env.windows = windows;
  return env;
}

TEST(SettingsDirectory, FollowsTheEnvironmentOnEachPlatform) {
  struct Case {
    std::map<std::string, std::string> variables;
    bool windows;
    std::string expected;
  };
  // MIRZOL_DATA_DIR wins and gets just the product folder: D:\data becomes D:\data\velisto. The
  // other bases get Mirzol and velisto. An empty MIRZOL_DATA_DIR or XDG_CONFIG_HOME counts as
  // unset, but an empty APPDATA does not lead to the temporary folder; it yields the relative path
  // Mirzol\velisto.
  const Case cases[] = {
      // Windows keeps exactly these rules.
      {{{"APPDATA", "C:\\Users\\ann\\AppData\\Roaming"}},
       true,
       "C:\\Users\\ann\\AppData\\Roaming\\Mirzol\\velisto"},
      {{{"MIRZOL_DATA_DIR", "D:\\data"}, {"APPDATA", "C:\\x"}}, true, "D:\\data\\velisto"},
      {{{"MIRZOL_DATA_DIR", ""}, {"APPDATA", "C:\\x"}}, true, "C:\\x\\Mirzol\\velisto"},
      {{}, true, "C:\\Users\\ann\\AppData\\Local\\Temp\\Mirzol\\velisto"},
      {{{"APPDATA", ""}}, true, "Mirzol\\velisto"},  // empty parts are skipped: relative
      // Elsewhere the user's configuration folder plays the application-data folder's role.
      {{{"XDG_CONFIG_HOME", "/home/ann/.cfg"}, {"HOME", "/home/ann"}},
       false,
       "/home/ann/.cfg/Mirzol/velisto"},
      {{{"HOME", "/home/ann"}}, false, "/home/ann/.config/Mirzol/velisto"},
      {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/ann"}}, false, "/home/ann/.config/Mirzol/velisto"},
      {{{"MIRZOL_DATA_DIR", "/srv/m"}, {"HOME", "/home/ann"}}, false, "/srv/m/velisto"},
      {{}, false, "/tmp/Mirzol/velisto"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MirzolBootstrap::settingsDirectory(app::product::velistoAppSpec(),
                                                 environmentOf(c.variables, c.windows)),
              c.expected);
  }
}

using testing::BootstrapTest;

TEST_F(BootstrapTest, StartsWithoutTheWindowPlugin) {
  const state::Future<> started = start();
  // Runs the queued work to its end, so that the start has settled before its outcome is read.
  platform.runUntilIdle();
  ASSERT_TRUE(started.isDone());
  EXPECT_FALSE(started.hasError());
  // Only the first call was made: its failure skips the rest of the window's preparation.
  EXPECT_EQ(platform.methods(),
            std::vector<std::string>{"velisto/window_manager ensureInitialized"});
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "velisto"));
  binding_->runner().beginFrame(1'000'000);
  EXPECT_NE(platform.engine.drawnParagraph("home"), nullptr);
}

TEST_F(BootstrapTest, PreparesTheWindowThenShowsAndFocusesIt) {
  platform.answer = [](const nlohmann::json&) { return std::string(R"({"result":null})"); };
  const state::Future<> started = start();
  platform.runUntilIdle();
  ASSERT_TRUE(started.isDone());
  EXPECT_FALSE(started.hasError());
  EXPECT_EQ(platform.methods(), (std::vector<std::string>{
                                    "velisto/window_manager ensureInitialized",
                                    "velisto/window_manager waitUntilReadyToShow",
                                    "velisto/window_manager show",
                                    "velisto/window_manager focus",
                                }));
  // Index 1 is waitUntilReadyToShow, the second call in the list above; its arguments carry the
  // window's options.
  const nlohmann::json& options = platform.calls[1]["args"];
  EXPECT_EQ(options["width"], 1100);
  EXPECT_EQ(options["height"], 760);
  EXPECT_EQ(options["minimumWidth"], 680);
  EXPECT_EQ(options["minimumHeight"], 480);
  EXPECT_EQ(options["center"], true);
  EXPECT_EQ(options["backgroundColor"], 0);
  EXPECT_EQ(options["skipTaskbar"], false);
  EXPECT_EQ(options["title"], "Velisto");
  EXPECT_EQ(options["titleBarStyle"], "normal");
}

TEST_F(BootstrapTest, AFailingStepSkipsTheRestOfTheWindowsPreparationButNotTheStart) {
  // The answer depends on the method: ensureInitialized succeeds and waitUntilReadyToShow fails,
  // so the sequence ends after two calls.
  platform.answer = [](const nlohmann::json& call) {
    return call["method"] == "waitUntilReadyToShow"
               ? std::string(R"({"error":{"code":"failed","message":"no window"}})")
               : std::string(R"({"result":null})");
  };
  const state::Future<> started = start();
  platform.runUntilIdle();
  ASSERT_TRUE(started.isDone());
  EXPECT_FALSE(started.hasError());
  EXPECT_EQ(platform.methods().size(), 2u);  // no show, no focus
  binding_->runner().beginFrame(1'000'000);
  EXPECT_NE(platform.engine.drawnParagraph("home"), nullptr);
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  // The temporary stream is destroyed at the end of the statement, so the bytes are flushed and
  // the file closed before the caller goes on.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty text, so a missing file shows up as a failed
  // comparison and not as an exception.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A row holds a label, the preparation, whether the settings are kept, the skip function and the
// final check. The casts give the skip lambdas the return type const char*; a bare nullptr would
// make it std::nullptr_t.
const testing::FolderCase kFolderCases[] = {
    {"a folder that works", [](const std::filesystem::path&) {}, true,
     [] { return static_cast<const char*>(nullptr); },
     [](const std::filesystem::path& dataDir) {
       // The saved "de" comes from MIRZOL_LOCALE, which the test sets before the start: a first
       // run stores the language it chose.
       EXPECT_EQ(readFile(dataDir / "velisto" / "settings.json"), "{\n  \"locale\": \"de\"\n}");
     }},
    {"MIRZOL_DATA_DIR names a file",
     [](const std::filesystem::path& dataDir) { writeFile(dataDir, "not a folder"); }, false,
     [] { return static_cast<const char*>(nullptr); },
     [](const std::filesystem::path& dataDir) { EXPECT_EQ(readFile(dataDir), "not a folder"); }},
    {"the product's folder is a file",
     [](const std::filesystem::path& dataDir) {
       std::filesystem::create_directories(dataDir);
       writeFile(dataDir / "velisto", "not a folder");
     },
     false, [] { return static_cast<const char*>(nullptr); },
     [](const std::filesystem::path& dataDir) {
       EXPECT_EQ(readFile(dataDir / "velisto"), "not a folder");
     }},
};

// The prefix keeps these rows apart from others added to the same suite; the one test body below
// runs for them all.
INSTANTIATE_TEST_SUITE_P(Portable, BootstrapFolderTest, ::testing::ValuesIn(kFolderCases),
                         testing::folderCaseName);

}  // namespace

// Whatever the folder, the product starts; when its settings cannot be kept, the shell says so
// once, in the interface language, and nothing on the disk is harmed.
TEST_P(BootstrapFolderTest, StartsAndSaysOnceWhenTheSettingsCannotBeKept) {
  const testing::FolderCase& c = GetParam();
  // Asked before prepare, so a row that cannot work for this user leaves the disk alone.
  if (const char* why = c.skip())
    GTEST_SKIP() << why;
  // Must be set before the start, which picks the language. German also tells a notice in the
  // interface language from one in the English default.
  const app::core::testing::ScopedEnv german("MIRZOL_LOCALE", "de");
  c.prepare(folder_);

  const state::Future<> started = startWithShell();
  platform.runUntilIdle();
  ASSERT_TRUE(started.isDone());
  EXPECT_FALSE(started.hasError());
  binding_->runner().beginFrame(1'000'000);
  // Work still queued after the first frame runs here, and the second frame then draws its result,
  // such as a notice raised late.
  platform.runUntilIdle();
  binding_->runner().beginFrame(1'016'667);

  EXPECT_NE(platform.engine.drawnParagraph("home"), nullptr);
  const std::vector<std::string> texts = platform.engine.drawnTexts();
  // Counts exact matches, so a notice drawn twice gives 2 and fails just as a missing one does.
  const auto shown = [&texts](MirzolLocale locale) {
    return std::count(texts.begin(), texts.end(), mirzolShellStringsFor(locale).settingsNotKept);
  };
  EXPECT_EQ(shown(MirzolLocale::de), c.kept ? 0 : 1);
  EXPECT_EQ(shown(MirzolLocale::en), 0);
  // Comes last because some rows' checks also give back folder rights that prepare took away.
  c.check(folder_);
}

}  // namespace app::core
