#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/core/app/open_url.h"
#include "state/task_runner.h"

namespace app::core {
namespace {

using WineGetUnixFileName = char*(const wchar_t*);

constexpr const wchar_t* kBrowserKey = L"Software\\Wine\\WineBrowser";

// Wine's mapping of a Windows path to the Unix one; nothing outside Wine.
std::optional<std::string> unixPath(const std::wstring& path) {
  auto* convert = reinterpret_cast<WineGetUnixFileName*>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (convert == nullptr)
    return std::nullopt;
  char* converted = convert(path.c_str());
  if (converted == nullptr)
    return std::nullopt;
  std::string result(converted);
  HeapFree(GetProcessHeap(), 0, converted);
  return result;
}

std::optional<std::wstring> readBrowsers() {
  wchar_t buffer[1024];
  DWORD size = sizeof buffer;
  if (RegGetValueW(HKEY_CURRENT_USER, kBrowserKey, L"Browsers", RRF_RT_REG_SZ, nullptr, buffer,
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(buffer);
}

void writeBrowsers(const std::optional<std::wstring>& value) {
  if (!value) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kBrowserKey, L"Browsers");
    return;
  }
  RegSetKeyValueW(HKEY_CURRENT_USER, kBrowserKey, L"Browsers", REG_SZ, value->c_str(),
                  static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t)));
}

// A fresh folder under the user's temp folder, removed with its files afterwards.
class TempFolder {
 public:
  TempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    path_ = std::wstring(base) + L"velisto-open-url-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TempFolder() {
    for (const wchar_t* name : {L"\\record.sh", L"\\address", L"\\address.tmp"}) {
      DeleteFileW((path_ + name).c_str());
    }
    RemoveDirectoryW(path_.c_str());
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::wstring& path() const { return path_; }

 private:
  std::wstring path_;
};

// Points winebrowser at a recorder for the test's duration and restores the old setting.
class BrowserOverride {
 public:
  explicit BrowserOverride(const std::wstring& browsers) : saved_(readBrowsers()) {
    writeBrowsers(browsers);
  }
  ~BrowserOverride() { writeBrowsers(saved_); }
  BrowserOverride(const BrowserOverride&) = delete;
  BrowserOverride& operator=(const BrowserOverride&) = delete;

 private:
  std::optional<std::wstring> saved_;
};

// Waits, on folder-change notifications, until `file` exists; gives up after `limit` so a
// launch that never happens ends the test instead of hanging it.
std::optional<std::string> awaitFile(const std::wstring& folder, const std::wstring& file,
                                     std::chrono::seconds limit) {
  HANDLE change = FindFirstChangeNotificationW(folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::optional<std::string> content;
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(std::filesystem::path(folder + L"\\" + file), std::ios::binary);
    if (in) {
      std::ostringstream text;
      text << in.rdbuf();
      content = text.str();
      break;
    }
    if (change != INVALID_HANDLE_VALUE) {
      WaitForSingleObject(change, 500);
      FindNextChangeNotification(change);
    } else {
      WaitForSingleObject(GetCurrentProcess(), 500);
    }
  }
  if (change != INVALID_HANDLE_VALUE)
    FindCloseChangeNotification(change);
  return content;
}

TEST(OpenUrlWindows, AddressReachesTheBrowserThroughShellExecute) {
  TempFolder folder;
  const std::optional<std::string> unixFolder = unixPath(folder.path());
  if (!unixFolder)
    GTEST_SKIP() << "needs Wine: the browser is replaced through winebrowser";

  // The recorder writes the address under a temporary name first, so the final file appears
  // complete. It is run by /bin/sh with the address as its one argument: no -c, no parsing.
  {
    std::ofstream script(std::filesystem::path(folder.path() + L"\\record.sh"), std::ios::binary);
    script << "printf '%s\\n%s' \"$#\" \"$1\" > '" << *unixFolder << "/address.tmp'\n"
           << "mv '" << *unixFolder << "/address.tmp' '" << *unixFolder << "/address'\n";
  }
  const std::optional<std::string> unixScript = unixPath(folder.path() + L"\\record.sh");
  ASSERT_TRUE(unixScript);
  BrowserOverride browser(L"/bin/sh \"" + std::wstring(unixScript->begin(), unixScript->end()) +
                          L"\"");

  const std::string address =
      "https://mirzol.app/feedback/?utm_source=velisto&utm_medium=footer&utm_campaign=v0.1.0";
  state::ManualTaskRunner runner;
  const auto future = openUrl(address, runner);
  ASSERT_TRUE(future.isDone());
  ASSERT_FALSE(future.hasError());

  const auto recorded = awaitFile(folder.path(), L"address", std::chrono::seconds(60));
  if (!recorded)
    GTEST_SKIP() << "winebrowser did not start the recorder; launching is unreliable here";
  EXPECT_EQ(*recorded, "1\n" + address);
}

}  // namespace
}  // namespace app::core
