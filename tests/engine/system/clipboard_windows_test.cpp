/*
 * Checks putClipboardText() against the real Windows clipboard, reading the text back with plain
 * Win32 calls. The refusal tests first put a known text there, so they can show that a refused
 * call left it in place.
 */
#include "engine/src/system/clipboard_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace engine {
namespace {

// Gives a marker text when the clipboard can't be opened and an empty string when it holds no
// Unicode text, so a failed comparison tells the two apart.
std::wstring clipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr))
    return L"<not opened>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

class ClipboardWindowsTest : public ::testing::Test {
 protected:
  ClipboardWindowsTest()
      : owner(CreateWindowExW(0, L"STATIC", L"clipboard owner", 0, 0, 0, 0, 0, HWND_MESSAGE,
                              nullptr, nullptr, nullptr)) {}
  ~ClipboardWindowsTest() override { DestroyWindow(owner); }

  HWND owner;
};

TEST_F(ClipboardWindowsTest, TextIsReadBackAsUnicodeText) {
  ASSERT_NE(owner, nullptr);
  // Holds UTF-8 sequences of two, three and four bytes; the four-byte one becomes a surrogate pair
  // in UTF-16.
  const std::string report =
      "Velisto\r\nmeasured rate: 143.857 \xC2\xB1 0.002 Hz\r\n\xE6\xB8\xAC\xE5\xAE\x9A "
      "\xF0\x9F\x96\xA5";
  ASSERT_TRUE(putClipboardText(owner, report));
  EXPECT_EQ(clipboardText(),
            L"Velisto\r\nmeasured rate: 143.857 \u00B1 0.002 Hz\r\n\u6E2C\u5B9A \U0001F5A5");
  ASSERT_TRUE(putClipboardText(owner, "second"));
  EXPECT_EQ(clipboardText(), L"second") << "the text before is replaced";
}

TEST_F(ClipboardWindowsTest, AClipboardAnotherThreadHoldsOpenIsRefusedAndLeftAsItWas) {
  ASSERT_NE(owner, nullptr);
  ASSERT_TRUE(putClipboardText(owner, "before"));
  const HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread holder([&] {
    const bool held = OpenClipboard(nullptr) != FALSE;
    // Signalled even when the open failed, so the main thread can't wait forever.
    SetEvent(opened);
    WaitForSingleObject(release, INFINITE);
    if (held)
      CloseClipboard();
  });
  WaitForSingleObject(opened, INFINITE);
  const bool put = putClipboardText(owner, "while held");
  // The holder has to close the clipboard and end before clipboardText() below can open it.
  SetEvent(release);
  holder.join();
  CloseHandle(opened);
  CloseHandle(release);
  EXPECT_FALSE(put);
  EXPECT_EQ(clipboardText(), L"before");
}

TEST_F(ClipboardWindowsTest, TextThatIsNotUtf8IsRefused) {
  ASSERT_NE(owner, nullptr);
  ASSERT_TRUE(putClipboardText(owner, "kept"));
  EXPECT_FALSE(putClipboardText(owner, "\xFF\xFE broken"));
  EXPECT_EQ(clipboardText(), L"kept");
}

}  // namespace
}  // namespace engine
