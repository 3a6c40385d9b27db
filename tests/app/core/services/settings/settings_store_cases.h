#pragma once

// The scenarios the settings store passes on every platform. A platform's test supplies
//
//   struct Posix {
//     // The folder under `root` spelled oddly, and what the store puts between it and the name.
//     static std::string oddlySpelledFolder(const fs::path& root);
//     static constexpr const char* kSeparator = "/";
//     // Runs `body` while `file` cannot be read; `body` may call what it is handed to let other
//     // programs read it again, and its report is returned.
//     static std::string whileUnreadable(const fs::path& file, const UnreadableBody& body);
//     // What may be planted under the temporary file's name on this platform.
//     static std::vector<Planting> plantings();
//   };
//
// and runs them: INSTANTIATE_TYPED_TEST_SUITE_P(Posix, SettingsStoreCases, Posix);
// Each scenario runs by rename and by copy (RenamesRefused) where both paths apply.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/services/settings/json_settings_service.h"
#include "app/core/services/settings/settings_codec.h"
#include "state/task_runner.h"
#include "tests/app/core/services/settings/renames_refused.h"
#include "tests/app/core/services/settings/temporary_folder.h"
#include "tests/support/future_error.h"

namespace app::core::testing {

using UnreadableBody = std::function<std::string(const std::function<void()>& readableAgain)>;

struct Planting {
  const char* name;
  std::function<void(const std::filesystem::path& temporary, const std::filesystem::path& victim)>
      plant;
};

inline void drain(state::ManualTaskRunner& io, state::ManualTaskRunner& main) {
  while (io.runUntilIdle() + main.runUntilIdle() > 0) {
  }
}

// The bytes of a file, or nothing when the name is not there at all.
inline std::optional<std::string> contentOf(const std::filesystem::path& path) {
  if (!std::filesystem::exists(std::filesystem::symlink_status(path)))
    return std::nullopt;
  return readBytes(path);
}

template <class Platform>
class SettingsStoreCases : public ::testing::Test {};

TYPED_TEST_SUITE_P(SettingsStoreCases);

TYPED_TEST_P(SettingsStoreCases, JoinsTheFolderWithTheSeparatorAsPlainText) {
  TemporaryFolder root;
  state::ManualTaskRunner main;
  state::ManualTaskRunner io;
  const std::string folder = TypeParam::oddlySpelledFolder(root.path());
  JsonSettingsService settings(folder, main, io);
  EXPECT_EQ(settings.filePath(), folder + TypeParam::kSeparator + "settings.json");

  settings.setString("locale", "de");
  drain(io, main);
  EXPECT_EQ(readBytes(root.path() / "Velisto" / "settings.json"), "{\n  \"locale\": \"de\"\n}");
}

// A file that cannot be decoded, however small the damage, is kept byte for byte as
// "settings.json.bad" before the first save replaces it; a complete temporary file left by an
// interrupted save stands in for a damaged or missing settings file. Both by rename and by copy.
TYPED_TEST_P(SettingsStoreCases, DamagedFileIsKeptAsBadAndACompleteTemporaryFileStandsIn) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::optional<std::string> file;
    std::optional<std::string> temporary;
    std::optional<std::string> olderBad;
    std::optional<std::string> loadedLocale;
    std::string saved;
    bool keptAsBad = true;
  };
  const std::string onlyTheme = "{\n  \"themeMode\": \"dark\"\n}";
  const std::string fromTemporary =
      "{\n  \"locale\": \"ko\",\n  \"x\": 1E2,\n  \"themeMode\": \"dark\"\n}";
  const Case kCases[] = {
      {"one invalid byte in an unrelated key",
       "{\"locale\": \"ja\", \"note\": \"\xff\"}",
       {},
       {},
       {},
       onlyTheme},
      {"number out of range", R"({"locale": "ja", "n": 1e400})", {}, {}, {}, onlyTheme},
      {"lone surrogate escape", R"({"locale": "ja", "s": "\ud800"})", {}, {}, {}, onlyTheme},
      {"over the size limit",
       R"({"locale": "ja"})" + std::string(kMaxSettingsFileBytes, ' '),
       {},
       {},
       {},
       onlyTheme},
      {"an older .bad is replaced", R"({"locale": "ja",)", {}, "older damage", {}, onlyTheme},
      {"damaged file, complete temporary file",
       R"({"locale": "ja", "the rest)",
       R"({"locale": "ko", "x": 1E2})",
       {},
       "ko",
       fromTemporary},
      {"invalid byte, complete temporary file",
       "{\"locale\": \"ja\", \"x\": \"\xff\"}",
       R"({"locale": "ko", "n": 1E2})",
       {},
       "ko",
       "{\n  \"locale\": \"ko\",\n  \"n\": 1E2,\n  \"themeMode\": \"dark\"\n}"},
      {"copy cut short, complete temporary file",
       "",
       R"({"locale": "ko", "x": 1E2})",
       {},
       "ko",
       fromTemporary},
      {"no file, complete temporary file",
       {},
       R"({"locale": "ko", "x": 1E2})",
       {},
       "ko",
       fromTemporary,
       false},
      {"damaged file, half-written temporary file",
       "{\"locale\": \"ja\"\xff}",
       R"({"locale": "ko", "x)",
       {},
       {},
       onlyTheme},
      {"sound file, stale temporary file",
       R"({"locale": "ja"})",
       R"({"locale": "ko"})",
       {},
       "ja",
       "{\n  \"locale\": \"ja\",\n  \"themeMode\": \"dark\"\n}",
       false},
  };
  for (const bool copying : {false, true}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + (copying ? ", by copy" : ", by rename"));
      TemporaryFolder root;
      const fs::path file = root.path() / "settings.json";
      const fs::path temporary = root.path() / "settings.json.tmp";
      const fs::path bad = root.path() / "settings.json.bad";
      if (c.file)
        writeBytes(file, *c.file);
      if (c.temporary)
        writeBytes(temporary, *c.temporary);
      if (c.olderBad)
        writeBytes(bad, *c.olderBad);
      state::ManualTaskRunner main;
      state::ManualTaskRunner io;
      RenamesRefused renames(copying);

      JsonSettingsService settings(utf8(root.path()), main, io);
      EXPECT_TRUE(settings.persists());
      EXPECT_EQ(settings.getString("locale"), c.loadedLocale);
      EXPECT_EQ(contentOf(file), c.file) << "nothing is written before the IO runner runs";

      auto saved = settings.setString("themeMode", "dark");
      drain(io, main);
      EXPECT_FALSE(saved.hasError()) << errorMessage(saved);
      EXPECT_EQ(contentOf(file), c.saved);
      EXPECT_EQ(contentOf(bad), c.keptAsBad ? c.file : c.olderBad);
      EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
      // Told only when the run lost the settings, not when the temporary file gave them back.
      EXPECT_EQ(settings.status().damagedFileKept, c.keptAsBad && !c.loadedLocale);
    }
  }
}

// Whatever is planted under the temporary file's name is dropped, never written through: what
// it leads to stays as it was.
TYPED_TEST_P(SettingsStoreCases, PlantedTemporaryFileIsNeverWrittenThrough) {
  namespace fs = std::filesystem;
  for (const bool copying : {false, true}) {
    for (const Planting& c : TypeParam::plantings()) {
      SCOPED_TRACE(std::string(c.name) + (copying ? ", by copy" : ", by rename"));
      TemporaryFolder root;
      TemporaryFolder elsewhere;
      const fs::path temporary = root.path() / "settings.json.tmp";
      const fs::path victim = elsewhere.path() / "someone's file";
      writeBytes(victim, "not yours");
      const std::optional<std::string> before = (c.plant(temporary, victim), contentOf(victim));
      state::ManualTaskRunner main;
      state::ManualTaskRunner io;
      RenamesRefused renames(copying);

      JsonSettingsService settings(utf8(root.path()), main, io);
      auto saved = settings.setString("locale", "de");
      drain(io, main);
      EXPECT_FALSE(saved.hasError()) << errorMessage(saved);
      EXPECT_EQ(contentOf(victim), before);
      EXPECT_EQ(contentOf(root.path() / "settings.json"), "{\n  \"locale\": \"de\"\n}");
      EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
    }
  }
}

// A file that is there but may not be read at the start could be perfectly sound: the run goes
// on with defaults, in memory, and nothing is written over it or beside it, even once it could
// be read again.
TYPED_TEST_P(SettingsStoreCases, FileThatCannotBeReadAtTheStartIsNeverOverwritten) {
  namespace fs = std::filesystem;
  TemporaryFolder root;
  const fs::path file = root.path() / "settings.json";
  const std::string original = R"({"locale": "ja"})";
  writeBytes(file, original);

  const std::string report =
      TypeParam::whileUnreadable(file, [&](const std::function<void()>& readableAgain) {
        state::ManualTaskRunner main;
        state::ManualTaskRunner io;
        JsonSettingsService settings(utf8(root.path()), main, io);
        readableAgain();
        std::string seen = settings.persists() ? "persists" : "in memory";
        seen += settings.getString("locale") ? ", locale read" : ", defaults";
        auto saved = settings.setString("locale", "de");
        drain(io, main);
        seen += saved.hasError() ? ", save failed: " + errorMessage(saved) : ", saved";
        seen += settings.getString("locale") == "de" ? ", kept for the run" : ", lost";
        return seen;
      });
  EXPECT_EQ(report, "in memory, defaults, save failed: Cannot replace \"" + utf8(file) +
                        "\", which could not be read: Permission denied, kept for the run");
  EXPECT_EQ(readBytes(file), original);
  EXPECT_FALSE(fs::exists(root.path() / "settings.json.tmp"));
  EXPECT_FALSE(fs::exists(root.path() / "settings.json.bad"));
}

REGISTER_TYPED_TEST_SUITE_P(SettingsStoreCases, JoinsTheFolderWithTheSeparatorAsPlainText,
                            DamagedFileIsKeptAsBadAndACompleteTemporaryFileStandsIn,
                            PlantedTemporaryFileIsNeverWrittenThrough,
                            FileThatCannotBeReadAtTheStartIsNeverOverwritten);

}  // namespace app::core::testing
