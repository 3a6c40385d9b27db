#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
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

// Run only by the test below, in processes of its own: saves "locale" for ever, switching
// between the two values it is given, leaves a file in the ready folder once its first save is
// done and one in the marks folder for every save that failed.
TEST(JsonSettingsServiceWindowsSaver, DISABLED_SavesForEver) {
  const char* folder = std::getenv("VELISTO_SAVER_FOLDER");
  const char* values = std::getenv("VELISTO_SAVER_VALUES");
  const char* marks = std::getenv("VELISTO_SAVER_MARKS");
  const char* ready = std::getenv("VELISTO_SAVER_READY");
  if (folder == nullptr || values == nullptr || marks == nullptr || ready == nullptr)
    GTEST_SKIP() << "started by TwoProcessesSavingIntoOneFolderAlwaysLeaveOneCompleteContent";
  const std::string first(values, 2);
  const std::string second(values + 2, 2);
  state::ManualTaskRunner main;
  state::ManualTaskRunner io;
  JsonSettingsService settings(folder, main, io);
  for (unsigned i = 0;; ++i) {
    auto saved = settings.setString("locale", i % 2 == 0 ? first : second);
    while (io.runUntilIdle() + main.runUntilIdle() > 0) {
    }
    if (saved.hasError())
      writeBytes(testing::fromUtf8(marks) /
                     (std::to_string(GetCurrentProcessId()) + "-" + std::to_string(i)),
                 errorMessage(saved));
    if (i == 0)
      writeBytes(testing::fromUtf8(ready) / std::to_string(GetCurrentProcessId()), "saved");
  }
}

// A copy of this test program running the saver above.
class SaverProcess {
 public:
  SaverProcess(const fs::path& folder, const char* values, const fs::path& marks,
               const fs::path& ready) {
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(program) +
                           L"\" --gtest_also_run_disabled_tests"
                           L" --gtest_filter=JsonSettingsServiceWindowsSaver.DISABLED_SavesForEver";
    // Inherited by the child only for its start.
    SetEnvironmentVariableW(L"VELISTO_SAVER_FOLDER", folder.c_str());
    SetEnvironmentVariableA("VELISTO_SAVER_VALUES", values);
    SetEnvironmentVariableW(L"VELISTO_SAVER_MARKS", marks.c_str());
    SetEnvironmentVariableW(L"VELISTO_SAVER_READY", ready.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                              nullptr, nullptr, &startup, &process_) != 0;
    SetEnvironmentVariableW(L"VELISTO_SAVER_FOLDER", nullptr);
    SetEnvironmentVariableW(L"VELISTO_SAVER_VALUES", nullptr);
    SetEnvironmentVariableW(L"VELISTO_SAVER_MARKS", nullptr);
    SetEnvironmentVariableW(L"VELISTO_SAVER_READY", nullptr);
  }
  ~SaverProcess() {
    if (!started_)
      return;
    kill();
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  SaverProcess(const SaverProcess&) = delete;
  SaverProcess& operator=(const SaverProcess&) = delete;

  bool started() const { return started_; }
  void kill() {
    TerminateProcess(process_.hProcess, 9);
    WaitForSingleObject(process_.hProcess, INFINITE);
  }

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

// Waits until both saver processes have written their ready mark; false after a minute.
bool bothSaving(const fs::path& ready) {
  for (int waited = 0; waited < 60000; waited += 10) {
    const auto marks = fs::directory_iterator(ready);
    if (std::distance(fs::begin(marks), fs::end(marks)) >= 2)
      return true;
    Sleep(10);
  }
  return false;
}

// Two windows on two monitors: two processes saving into one folder, each its own two values,
// both killed at random moments. What a start finds then is one complete content of one of
// them, and neither process's saves failed for the other's temporary file.
TEST_F(JsonSettingsServiceWindowsTest,
       TwoProcessesSavingIntoOneFolderAlwaysLeaveOneCompleteContent) {
  constexpr int kRounds = 12;
  const char* const kLocales[] = {"de", "fr", "ja", "ko"};
  const fs::path marks = root.path() / "failed saves";
  fs::create_directories(marks);
  // Neither process's value, so what is seen later was written by one of them.
  writeBytes(file, R"({"padding": ")" + std::string(16 * 1024, 'p') + R"(", "locale": "en"})");
  std::mt19937 random(20250302u);
  std::uniform_int_distribution<DWORD> pause(100, 600);
  std::bernoulli_distribution oneFirst(0.5);
  std::set<std::string> seen;
  const fs::path ready = root.path() / "ready";
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove_all(ready);
    fs::create_directories(ready);
    SaverProcess one(folder, "defr", marks, ready);
    SaverProcess other(folder, "jako", marks, ready);
    ASSERT_TRUE(one.started());
    ASSERT_TRUE(other.started());
    // A program takes long to start on a busy machine: the kills are timed from the moment both
    // are saving, or they could meet neither at work.
    ASSERT_TRUE(bothSaving(ready)) << "the saving processes never saved";
    Sleep(pause(random));
    SaverProcess& first = oneFirst(random) ? one : other;
    first.kill();
    Sleep(pause(random) / 10);
    (&first == &one ? other : one).kill();

    JsonSettingsService loaded(utf8(folder), main, io);
    const std::optional<std::string> locale = loaded.getString("locale");
    ASSERT_TRUE(locale.has_value()) << "the settings were lost";
    EXPECT_NE(std::find(std::begin(kLocales), std::end(kLocales), *locale), std::end(kLocales))
        << *locale;
    EXPECT_EQ(loaded.getString("padding"), std::string(16 * 1024, 'p'));
    seen.insert(*locale);
  }
  std::vector<std::string> failures;
  for (const auto& mark : fs::directory_iterator(marks))
    failures.push_back(readBytes(mark.path()));
  EXPECT_TRUE(failures.empty()) << failures.size()
                                << " saves failed, the first: " << failures.front();
  std::cout << "contents seen: " << seen.size() << " of 4\n";
  // Both wrote, so the kills met both at work.
  EXPECT_TRUE(seen.contains("de") || seen.contains("fr"));
  EXPECT_TRUE(seen.contains("ja") || seen.contains("ko"));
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
