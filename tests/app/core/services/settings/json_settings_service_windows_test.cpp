/*
 * Drives the settings store on Windows while a second handle keeps settings.json open; the
 * handle's sharing mode decides whether a save can still reach the file. A test queues a save with
 * setString, drains both task runners, then looks at the future and the disk. The Windows struct
 * supplies the platform's part of the shared scenarios.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/services/settings/json_settings_service.h"
#include "app/core/services/settings/settings_file.h"
#include "state/task_runner.h"
#include "tests/app/core/services/settings/renames_refused.h"
#include "tests/app/core/services/settings/settings_store_cases.h"
#include "tests/app/core/services/settings/temporary_folder.h"
#include "tests/support/future_error.h"

namespace app::core {
namespace {

namespace fs = std::filesystem;
using testing::errorMessage;
using testing::readBytes;
using testing::utf8;
using testing::writeBytes;

// Another program's handle on the settings file.
class HeldFile {
 public:
  HeldFile(const fs::path& path, DWORD share)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldFile() { release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  void release() {
    if (valid())
      CloseHandle(handle_);
    // Marks the handle as closed, so the destructor does not close it again after an explicit
    // release().
    handle_ = INVALID_HANDLE_VALUE;
  }
  // What this very file object holds now.
  std::string content() const {
    // Reading moves the handle's position, so each call rewinds first. At most 4096 bytes come
    // back, and a failed read leaves the count at 0 and gives an empty text.
    SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
    std::string bytes(4096, '\0');
    DWORD read = 0;
    ReadFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    bytes.resize(read);
    return bytes;
  }

 private:
  HANDLE handle_;
};

class JsonSettingsServiceWindowsTest : public ::testing::Test {
 protected:
  void drain() {
    // A task on one runner may post to the other, so rounds go on until neither ran anything. The
    // sum runs both in each round, which || would not.
    while (io.runUntilIdle() + main.runUntilIdle() > 0) {
    }
  }

  testing::TemporaryFolder root;
  fs::path folder = root.path() / "Velisto";
  fs::path file = folder / "settings.json";
  fs::path temporary = folder / "settings.json.tmp";
  state::ManualTaskRunner main;
  state::ManualTaskRunner io;
};

TEST_F(JsonSettingsServiceWindowsTest, RefusedRenameIsReplacedByCopyAndTheTemporaryFileRemoved) {
  writeBytes(file, R"({"locale": "en"})");
  JsonSettingsService settings(utf8(folder), main, io);
  // Without FILE_SHARE_DELETE the file cannot be replaced by a rename, but can be written.
  HeldFile held(file, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_TRUE(held.valid());

  auto saved = settings.setString("locale", "de");
  drain();
  EXPECT_FALSE(saved.hasError()) << errorMessage(saved);
  EXPECT_FALSE(fs::exists(temporary));
  // Still the same file object: the content was copied into it, not renamed over it.
  EXPECT_EQ(held.content(), "{\n  \"locale\": \"de\"\n}");
  held.release();
  EXPECT_EQ(readBytes(file), "{\n  \"locale\": \"de\"\n}");
}

TEST_F(JsonSettingsServiceWindowsTest, SaveFailsWhileTheFileIsLockedAndTheNextOneStoresBoth) {
  writeBytes(file, R"({"locale": "en"})");
  // The store reads the file in its constructor, so it must be built before the exclusive handle
  // is taken; otherwise it would run in memory and refuse to save.
  JsonSettingsService settings(utf8(folder), main, io);
  HeldFile held(file, 0);
  ASSERT_TRUE(held.valid());

  auto first = settings.setString("locale", "de");
  drain();
  ASSERT_TRUE(first.hasError());
  // rfind from position 0 tests only the start of the message; the system's own reason after it is
  // not compared.
  EXPECT_EQ(errorMessage(first).rfind("Cannot copy \"" + utf8(temporary) + "\"", 0), 0u)
      << errorMessage(first);
  EXPECT_FALSE(fs::exists(temporary)) << "the copy never began, so nothing needs it";
  held.release();
  EXPECT_EQ(readBytes(file), R"({"locale": "en"})");

  auto second = settings.setString("themeMode", "dark");
  drain();
  EXPECT_FALSE(second.hasError()) << errorMessage(second);
  // The failed save left "de" in the store's memory, so this one writes both keys.
  EXPECT_EQ(readBytes(file), "{\n  \"locale\": \"de\",\n  \"themeMode\": \"dark\"\n}");
  EXPECT_FALSE(fs::exists(temporary));
}

struct Windows {
  static std::string oddlySpelledFolder(const fs::path& root) { return utf8(root) + "/Velisto"; }
  static constexpr const char* kSeparator = "\\";

  // Another program holds it exclusively while the store starts.
  static std::string whileUnreadable(const fs::path& file, const testing::UnreadableBody& body) {
    HeldFile held(file, 0);
    // This text takes the place of the body's report, so the scenario's comparison fails and shows
    // it.
    if (!held.valid())
      return "the file could not be held";
    return body([&] { held.release(); });
  }

  // Links to files need rights a user rarely has; hard links do not.
  static std::vector<testing::Planting> plantings() {
    return {
        {"hard link to another file",
         [](const fs::path& temporary, const fs::path& victim) {
           // The existing file comes first and the new name second; a write through temporary
           // would change victim's bytes.
           fs::create_hard_link(victim, temporary);
         }},
    };
  }
};

}  // namespace

namespace testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Windows, SettingsStoreCases, Windows);
}  // namespace testing

}  // namespace app::core
