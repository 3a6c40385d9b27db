/*
 * Runs readInstallerLanguage against the real Windows registry. Each test creates a
 * TestProductKeys, which clears the test product's keys on construction and destruction, then
 * stores a value and reads it back through the product id. The tests share those keys, so they
 * must not run at the same time.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/core/platform/installer_language.h"

namespace app::core {
namespace {

constexpr const char* kProductId = "velisto-installer-language-test";
// Must end in kProductId, since the code under test builds its path from that id.
constexpr const wchar_t* kProductKey = L"Software\\Mirzol\\velisto-installer-language-test";
constexpr const wchar_t* kVendorKey = L"Software\\Mirzol";

bool keyExists(HKEY root, const wchar_t* subKey) {
  HKEY key = nullptr;
  // Any failure to open counts as absent, including denied access.
  if (RegOpenKeyExW(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

// Owns the test product's key under HKCU and HKLM: starts without it and removes it again
// (with the vendor key, when this test created that), so nothing else is ever touched.
class TestProductKeys {
 public:
  TestProductKeys() {
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
      // The result is ignored because the key is normally not there.
      RegDeleteTreeW(root, kProductKey);
    }
    vendorKeyExisted_[0] = keyExists(HKEY_CURRENT_USER, kVendorKey);
    vendorKeyExisted_[1] = keyExists(HKEY_LOCAL_MACHINE, kVendorKey);
  }
  ~TestProductKeys() {
    const HKEY roots[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
    for (int i = 0; i < 2; ++i) {
      RegDeleteTreeW(roots[i], kProductKey);
      // RegDeleteKeyW refuses a key that has subkeys, so a vendor key that gained other entries
      // meanwhile stays.
      if (!vendorKeyExisted_[i])
        RegDeleteKeyW(roots[i], kVendorKey);
    }
  }
  TestProductKeys(const TestProductKeys&) = delete;
  TestProductKeys& operator=(const TestProductKeys&) = delete;

  static bool setText(HKEY root, const std::wstring& text) {
    // The registry wants bytes with the NUL included: "russian" gives (7 + 1) * 2 = 16.
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetKeyValueW(root, kProductKey, L"InstallerLanguage", REG_SZ, text.c_str(), bytes) ==
           ERROR_SUCCESS;
  }

 private:
  bool vendorKeyExisted_[2] = {};
};

TEST(InstallerLanguageWindows, CurrentUserValueIsRead) {
  TestProductKeys keys;
  ASSERT_TRUE(keys.setText(HKEY_CURRENT_USER, L"russian"));
  EXPECT_EQ(readInstallerLanguage(kProductId), "russian");
}

TEST(InstallerLanguageWindows, LocalMachineIsReadWhenCurrentUserHasNothing) {
  TestProductKeys keys;
  // Writing under HKEY_LOCAL_MACHINE usually needs elevation, so a refusal skips the test instead
  // of failing it.
  if (!keys.setText(HKEY_LOCAL_MACHINE, L"pt-BR")) {
    GTEST_SKIP() << "HKEY_LOCAL_MACHINE is not writable for this user";
  }
  EXPECT_EQ(readInstallerLanguage(kProductId), "pt-BR");
}

TEST(InstallerLanguageWindows, BlankCurrentUserValueKeepsLocalMachineUnread) {
  TestProductKeys keys;
  const bool machineSet = keys.setText(HKEY_LOCAL_MACHINE, L"de");
  for (const std::wstring blank : {L"", L"  \t "}) {
    ASSERT_TRUE(keys.setText(HKEY_CURRENT_USER, blank));
    EXPECT_EQ(readInstallerLanguage(kProductId), "");
  }
  // Comes last because GTEST_SKIP returns from the test; the current user checks have run by then.
  if (!machineSet)
    GTEST_SKIP() << "HKEY_LOCAL_MACHINE is not writable; only HKCU was checked";
}

TEST(InstallerLanguageWindows, ReadsTextsUpTo63Characters) {
  TestProductKeys keys;
  struct Case {
    std::wstring stored;
    std::optional<std::string> expected;
  };
  // 63 characters and the NUL take 128 bytes and just fit. 64 would need 130, and the value is
  // then ignored as a whole, not cut short.
  const Case kCases[] = {
      {L" de-DE \r\n", "de-DE"},
      {L"\u0420\u0443\u0441\u0441\u043a\u0438\u0439", "Русский"},
      {std::wstring(63, L'x'), std::string(63, 'x')},
      {std::wstring(64, L'x'), std::nullopt},
      {std::wstring(300, L'x'), std::nullopt},
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(keys.setText(HKEY_CURRENT_USER, c.stored));
    EXPECT_EQ(readInstallerLanguage(kProductId), c.expected) << c.stored.size();
  }
}

TEST(InstallerLanguageWindows, ValueOfAnotherTypeIsIgnored) {
  TestProductKeys keys;
  const DWORD number = 7;
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kProductKey, L"InstallerLanguage", REG_DWORD,
                            &number, sizeof number),
            ERROR_SUCCESS);
  EXPECT_EQ(readInstallerLanguage(kProductId), std::nullopt);
}

// Needs no setup: the constructor has just removed the key under both roots.
TEST(InstallerLanguageWindows, MissingKeyGivesNothing) {
  TestProductKeys keys;
  EXPECT_EQ(readInstallerLanguage(kProductId), std::nullopt);
}

}  // namespace
}  // namespace app::core
