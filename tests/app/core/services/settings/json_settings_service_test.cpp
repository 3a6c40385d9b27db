#include "app/core/services/settings/json_settings_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/core/services/settings/settings_codec.h"
#include "state/task_runner.h"
#include "tests/app/core/services/settings/temporary_folder.h"
#include "tests/support/future_error.h"

namespace app::core {
namespace {

namespace fs = std::filesystem;
using testing::errorMessage;
using testing::fromUtf8;
using testing::readBytes;
using testing::utf8;
using testing::writeBytes;

class JsonSettingsServiceTest : public ::testing::Test {
 protected:
  std::unique_ptr<JsonSettingsService> open() {
    return std::make_unique<JsonSettingsService>(folder, main, io);
  }

  void drain() {
    while (io.runUntilIdle() + main.runUntilIdle() > 0) {
    }
  }

  fs::path file() const { return fromUtf8(folder) / "settings.json"; }
  fs::path temporary() const { return fromUtf8(folder) / "settings.json.tmp"; }
  std::string stored() const { return readBytes(file()); }

  testing::TemporaryFolder root;
  std::string folder = utf8(root.path() / "Mirzol" / "Velisto");
  state::ManualTaskRunner main;
  state::ManualTaskRunner io;
};

TEST_F(JsonSettingsServiceTest, CreatesMissingFolderAndNoFileUntilTheFirstSet) {
  auto settings = open();

  EXPECT_TRUE(fs::is_directory(fromUtf8(folder)));
  EXPECT_EQ(settings->getString("themeMode"), std::nullopt);
  EXPECT_EQ(settings->getString("locale"), std::nullopt);
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_EQ(io.pending() + main.pending(), 0u);
  EXPECT_TRUE(settings->persists());

  auto saved = settings->setString("locale", "de");
  drain();
  EXPECT_TRUE(saved.isDone());
  EXPECT_FALSE(saved.hasError());
  EXPECT_EQ(stored(), "{\n  \"locale\": \"de\"\n}");
  EXPECT_FALSE(fs::exists(temporary()));
  EXPECT_EQ(open()->getString("locale"), "de");
}

TEST_F(JsonSettingsServiceTest, ConstructorThrowsWhenTheFolderCannotBeCreated) {
  writeBytes(root.path() / "Mirzol", "a file where the folder should be");
  EXPECT_THROW(open(), std::filesystem::filesystem_error);
}

// Whatever the codec refuses, the run starts with defaults, the file is kept byte for byte as
// "settings.json.bad" before any save, and the store says so once, so the user can be told.
TEST_F(JsonSettingsServiceTest, UndecodableFileIsKeptAsideAtTheStartAndTold) {
  const std::string pad(kMaxSettingsFileBytes, ' ');
  std::string tooDeep = R"({"themeMode": "dark", "deep": )";
  tooDeep += std::string(kMaxSettingsDepth, '[') + std::string(kMaxSettingsDepth, ']') + "}";
  struct Case {
    const char* name;
    std::string content;
  };
  const Case cases[] = {
      {"list", R"(["themeMode", "dark"])"},
      {"text", R"("dark")"},
      {"null", "null"},
      {"invalid JSON", R"({"themeMode": "dark",)"},
      {"invalid UTF-8", "{\"themeMode\": \"dark\", \"x\": \"\xff\"}"},
      {"empty", ""},
      {"over 1 MiB", R"({"themeMode": "dark"})" + pad},
      {"too deep", tooDeep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(fromUtf8(folder));
    writeBytes(file(), c.content);
    auto settings = open();
    int told = 0;
    const auto watching = settings->watchStatus([&] { ++told; });
    EXPECT_EQ(settings->getString("themeMode"), std::nullopt);
    EXPECT_FALSE(settings->status().damagedFileKept) << "not before the file is kept aside";

    drain();
    EXPECT_EQ(settings->status(), (SettingsStatus{.persists = true, .damagedFileKept = true}));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(readBytes(fromUtf8(folder) / "settings.json.bad"), c.content);

    settings->setString("locale", "de");
    drain();
    EXPECT_EQ(stored(), "{\n  \"locale\": \"de\"\n}");
    EXPECT_EQ(told, 1);
  }
}

// Between this process reading a damaged file and keeping it aside, another one may have saved
// a sound file there: that one is neither kept aside as damaged nor told about.
TEST_F(JsonSettingsServiceTest, FileSavedByAnotherProcessSinceTheStartIsNotKeptAside) {
  writeBytes(file(), R"({"locale": )");
  auto settings = open();
  writeBytes(file(), R"({"locale": "ja"})");
  drain();
  EXPECT_FALSE(settings->status().damagedFileKept);
  EXPECT_FALSE(fs::exists(fromUtf8(folder) / "settings.json.bad"));
  EXPECT_EQ(stored(), R"({"locale": "ja"})");
}

// A save that fails (something in the way, the folder gone) keeps the old file as it was and
// turns the store to not persisting, which its watchers hear of on the main thread; the next
// save that succeeds turns it back.
TEST_F(JsonSettingsServiceTest, FailedSaveStopsPersistingAndTellsTheWatchersUntilOneSucceeds) {
  struct Case {
    const char* name;
    std::function<void()> obstruct;
    std::function<void()> clear;
  };
  const fs::path lock = fromUtf8(folder) / "settings.json.lock";
  const Case cases[] = {
      {"temporary path is a folder", [&] { fs::create_directories(temporary() / "in the way"); },
       [&] { fs::remove_all(temporary()); }},
      {"lock file's name is a folder",
       [&] {
         fs::remove_all(lock);
         fs::create_directories(lock / "in the way");
       },
       [&] { fs::remove_all(lock); }},
      {"settings folder removed", [&] { fs::remove_all(fromUtf8(folder)); },
       [&] { fs::create_directories(fromUtf8(folder)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(fromUtf8(folder));
    writeBytes(file(), R"({"locale": "ja"})");
    auto settings = open();
    std::vector<SettingsStatus> told;
    auto watching = settings->watchStatus([&] { told.push_back(settings->status()); });

    c.obstruct();
    auto failed = settings->setString("locale", "de");
    io.runUntilIdle();
    EXPECT_TRUE(told.empty()) << "told on the main thread only";
    drain();
    EXPECT_TRUE(failed.hasError());
    EXPECT_FALSE(settings->persists());
    EXPECT_EQ(told, std::vector<SettingsStatus>{{.persists = false}});
    if (fs::exists(file())) {
      EXPECT_EQ(stored(), R"({"locale": "ja"})");
    }

    c.clear();
    auto saved = settings->setString("themeMode", "dark");
    drain();
    EXPECT_FALSE(saved.hasError()) << errorMessage(saved);
    EXPECT_TRUE(settings->persists());
    EXPECT_EQ(told, (std::vector<SettingsStatus>{{.persists = false}, {.persists = true}}));
    EXPECT_EQ(stored(), "{\n  \"locale\": \"de\",\n  \"themeMode\": \"dark\"\n}");
    // The lock file stays: removing it would let two processes hold two different locks.
    EXPECT_TRUE(fs::is_regular_file(lock));

    // A watcher that let go of its handle hears nothing more.
    watching.reset();
    c.obstruct();
    settings->setString("locale", "fr");
    drain();
    EXPECT_FALSE(settings->persists());
    EXPECT_EQ(told.size(), 2u);
    c.clear();
  }
}

TEST_F(JsonSettingsServiceTest, ReadsAFileOfExactlyTheSizeLimit) {
  std::string content = R"({"themeMode": "dark"})";
  content += std::string(kMaxSettingsFileBytes - content.size(), '\n');
  writeBytes(file(), content);
  EXPECT_EQ(open()->getString("themeMode"), "dark");
}

TEST_F(JsonSettingsServiceTest, ValueOfAnotherKindYieldsNothingUntilReplacedInPlace) {
  writeBytes(file(), R"({"themeMode": 2, "list": ["dark"], "object": {"v": "dark"},)"
                     R"( "flag": true, "nothing": null, "locale": "fr"})");
  auto settings = open();
  for (const char* key : {"themeMode", "list", "object", "flag", "nothing"}) {
    EXPECT_EQ(settings->getString(key), std::nullopt) << key;
  }
  EXPECT_EQ(settings->getString("locale"), "fr");

  settings->setString("themeMode", "light");
  EXPECT_EQ(settings->getString("themeMode"), "light");
  drain();
  EXPECT_EQ(stored(),
            "{\n  \"themeMode\": \"light\",\n  \"list\": [\n    \"dark\"\n  ],\n"
            "  \"object\": {\n    \"v\": \"dark\"\n  },\n  \"flag\": true,\n"
            "  \"nothing\": null,\n  \"locale\": \"fr\"\n}");
}

TEST_F(JsonSettingsServiceTest, UnknownEntriesSurviveEverySaveUnchangedAndInPlace) {
  writeBytes(file(),
             R"({"window":{"size":[1100,760],"maximised":false,"panes":[],"extra":{}},)"
             R"("locale":"en","ratio":1.5,"count":-7,"big":12345678901234567890,"flag":true,)"
             R"("nothing":null,"note":"Grüße, 日本語 😀 \"quoted\"\ttab \u0001 \u00e9"})");
  auto settings = open();
  settings->setString("locale", "de");
  settings->setString("themeMode", "dark");
  drain();

  const std::string expected = R"({
  "window": {
    "size": [
      1100,
      760
    ],
    "maximised": false,
    "panes": [],
    "extra": {}
  },
  "locale": "de",
  "ratio": 1.5,
  "count": -7,
  "big": 12345678901234567890,
  "flag": true,
  "nothing": null,
  "note": "Grüße, 日本語 😀 \"quoted\"\ttab \u0001 \u00e9",
  "themeMode": "dark"
})";
  EXPECT_EQ(stored(), expected);

  // A later run rewrites the file byte for byte.
  open()->setString("themeMode", "dark");
  drain();
  EXPECT_EQ(stored(), expected);
}

// Other programs may own entries of the file: their values go back token for token, only the
// blanks between tokens take the file's layout, while the product's own key changes.
TEST_F(JsonSettingsServiceTest, UnknownValuesAreWrittenBackWithTheirNumberAndStringText) {
  struct Case {
    const char* name;
    std::string read;
    std::string written;
  };
  const Case cases[] = {
      {"integer past 64 bits", "123456789012345678901234567890", "123456789012345678901234567890"},
      {"negative integer past 64 bits", "-98765432109876543210987654321",
       "-98765432109876543210987654321"},
      {"exponent", "1E2", "1E2"},
      {"signed exponent", "2.5e-3", "2.5e-3"},
      {"negative zero", "-0", "-0"},
      {"trailing zero", "1.50", "1.50"},
      {"more digits than a double", "0.1000000000000000055511151231257827",
       "0.1000000000000000055511151231257827"},
      {"escaped non-ASCII", R"("caf\u00e9")", R"("caf\u00e9")"},
      {"escaped surrogate pair", R"("\ud83d\ude00")", R"("\ud83d\ude00")"},
      {"escaped slash and control", R"("a\/b\u001f\r")", R"("a\/b\u001f\r")"},
      {"list of numbers", "[1E2,  -0 ,1.50]", "[\n    1E2,\n    -0,\n    1.50\n  ]"},
      {"nested", "{ \"a\" : [ 1.0, {\"b\\u0041\":1e+2} , [] ], \"c\":{}}",
       "{\n    \"a\": [\n      1.0,\n      {\n        \"b\\u0041\": 1e+2\n      },\n"
       "      []\n    ],\n    \"c\": {}\n  }"},
      {"text with brackets and commas", R"("{[,:]}\"")", R"("{[,:]}\"")"},
  };
  for (const auto& c : cases) {
    writeBytes(file(), "{\"other\":" + c.read + ",\"locale\":\"en\"}");
    auto settings = open();
    settings->setString("locale", "de");
    drain();
    const std::string expected = "{\n  \"other\": " + c.written + ",\n  \"locale\": \"de\"\n}";
    EXPECT_EQ(stored(), expected) << c.name;

    // What the file now holds is its own layout: a later run writes it again byte for byte.
    open()->setString("locale", "de");
    drain();
    EXPECT_EQ(stored(), expected) << c.name;
  }
}

TEST_F(JsonSettingsServiceTest, KeyTheProductSetsIsEncodedByTheProduct) {
  writeBytes(file(), R"({"locale": 1E2, "themeMode": "\u0064ark", "other": 1E2})");
  auto settings = open();
  EXPECT_EQ(settings->getString("themeMode"), "dark");
  settings->setString("locale", "d\u00e9");
  settings->setString("themeMode", "dark");
  drain();
  EXPECT_EQ(stored(),
            "{\n  \"locale\": \"d\u00e9\",\n  \"themeMode\": \"dark\",\n  \"other\": 1E2\n}");
}

TEST_F(JsonSettingsServiceTest, SavesRunInCallOrderEachWritingTheValuesOfItsStart) {
  auto settings = open();
  std::vector<int> completed;
  settings->setString("locale", "de").onComplete([&](auto&) { completed.push_back(1); });
  settings->setString("themeMode", "dark").onComplete([&](auto&) { completed.push_back(2); });
  settings->setString("locale", "fr").onComplete([&](auto&) { completed.push_back(3); });
  EXPECT_EQ(settings->getString("locale"), "fr");

  // Only the first save has started, with the values of its call.
  EXPECT_EQ(io.pending(), 1u);
  io.runUntilIdle();
  EXPECT_EQ(stored(), "{\n  \"locale\": \"de\"\n}");

  // The second starts only after the first finished, and carries everything set meanwhile.
  main.runUntilIdle();
  EXPECT_EQ(completed, std::vector<int>{1});
  EXPECT_EQ(io.pending(), 1u);
  io.runUntilIdle();
  EXPECT_EQ(stored(), "{\n  \"locale\": \"fr\",\n  \"themeMode\": \"dark\"\n}");

  drain();
  EXPECT_EQ(completed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(stored(), "{\n  \"locale\": \"fr\",\n  \"themeMode\": \"dark\"\n}");
  EXPECT_FALSE(fs::exists(temporary()));
}

TEST_F(JsonSettingsServiceTest, SavesOnARealIoThreadCompleteInCallOrder) {
  state::ThreadTaskRunner ioThread;
  JsonSettingsService settings(folder, main, ioThread);
  const char* modes[] = {"light", "dark", "system"};
  std::vector<int> completed;
  std::vector<state::Future<>> saves;
  for (int i = 0; i < 12; ++i) {
    saves.push_back(settings.setString(i % 2 ? "themeMode" : "locale", modes[i % 3]));
    saves.back().onComplete([&completed, i](auto&) { completed.push_back(i); });
  }
  while (completed.size() < saves.size()) {
    if (!main.runOne())
      std::this_thread::yield();
  }

  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(completed[static_cast<std::size_t>(i)], i);
    EXPECT_FALSE(saves[static_cast<std::size_t>(i)].hasError()) << errorMessage(saves[i]);
  }
  EXPECT_EQ(stored(), "{\n  \"locale\": \"dark\",\n  \"themeMode\": \"system\"\n}");
  EXPECT_FALSE(fs::exists(temporary()));
}

TEST_F(JsonSettingsServiceTest, LeftoverTemporaryFileIsIgnoredAndOverwritten) {
  writeBytes(file(), R"({"locale": "ru"})");
  writeBytes(temporary(), R"({"themeMode": "dark", "and": "a much longer half-written tail)");
  auto settings = open();
  EXPECT_EQ(settings->getString("themeMode"), std::nullopt);
  EXPECT_EQ(settings->getString("locale"), "ru");

  settings->setString("themeMode", "light");
  drain();
  EXPECT_EQ(stored(), "{\n  \"locale\": \"ru\",\n  \"themeMode\": \"light\"\n}");
  EXPECT_FALSE(fs::exists(temporary()));
}

TEST_F(JsonSettingsServiceTest, FailedSaveFailsItsCompletionAndTheNextSaveStoresBoth) {
  struct Case {
    const char* name;
    fs::path obstacle;
    std::string message;
  };
  const Case cases[] = {
      {"temporary path is a folder", temporary(), "Cannot write \"" + utf8(temporary()) + "\""},
      // Never replaced while it is not a regular file.
      {"settings path is a folder", file(),
       "Cannot replace \"" + utf8(file()) + "\", which is not a regular file"},
  };
  for (const auto& c : cases) {
    fs::remove_all(fromUtf8(folder));
    writeBytes(c.obstacle / "keeps the folder from being removed", "");
    auto settings = open();

    auto first = settings->setString("locale", "de");
    auto second = settings->setString("themeMode", "dark");
    io.runUntilIdle();
    main.runUntilIdle();
    ASSERT_TRUE(first.hasError()) << c.name;
    EXPECT_EQ(errorMessage(first).rfind(c.message, 0), 0u) << c.name << ": " << errorMessage(first);
    EXPECT_EQ(settings->getString("locale"), "de") << c.name;

    fs::remove_all(c.obstacle);
    drain();
    EXPECT_FALSE(second.hasError()) << c.name << ": " << errorMessage(second);
    EXPECT_EQ(stored(), "{\n  \"locale\": \"de\",\n  \"themeMode\": \"dark\"\n}") << c.name;
    EXPECT_FALSE(fs::exists(temporary())) << c.name;
  }
}

TEST_F(JsonSettingsServiceTest, TextThatIsNotUtf8IsStoredWithReplacementCharacters) {
  auto settings = open();
  auto saved = settings->setString("note\xff", "ok\xc3");
  EXPECT_EQ(settings->getString("note\xff"), "ok\xEF\xBF\xBD");
  drain();
  EXPECT_FALSE(saved.hasError()) << errorMessage(saved);
  EXPECT_EQ(stored(), "{\n  \"note\xEF\xBF\xBD\": \"ok\xEF\xBF\xBD\"\n}");
  EXPECT_EQ(open()->getString("note\xEF\xBF\xBD"), "ok\xEF\xBF\xBD");
}

TEST_F(JsonSettingsServiceTest, WorksInAFolderWithANonAsciiName) {
  folder = utf8(root.path() / fromUtf8("Настройки ☃ 設定"));
  open()->setString("locale", "ru");
  drain();
  EXPECT_EQ(stored(), "{\n  \"locale\": \"ru\"\n}");
  EXPECT_EQ(open()->getString("locale"), "ru");
}

TEST_F(JsonSettingsServiceTest, StartedSavesFinishAfterTheServiceIsGone) {
  auto settings = open();
  auto first = settings->setString("locale", "de");
  auto second = settings->setString("themeMode", "dark");
  settings.reset();
  drain();
  EXPECT_FALSE(first.hasError());
  EXPECT_FALSE(second.hasError());
  EXPECT_EQ(stored(), "{\n  \"locale\": \"de\",\n  \"themeMode\": \"dark\"\n}");
}

}  // namespace
}  // namespace app::core
