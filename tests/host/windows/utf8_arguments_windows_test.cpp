#include "host/windows/utf8_arguments.h"

#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(Utf16ToUtf8, ConvertsTextAndYieldsEmptyForWhatCannotConvert) {
  struct Case {
    const wchar_t* text;
    std::string utf8;
  };
  const Case cases[] = {
      {nullptr, ""},
      {L"", ""},
      {L"velisto", "velisto"},
      {L"Gr\u00FC\u00DFe \u65E5\u672C",
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE6\x97\xA5\xE6\x9C\xAC"},
      {L"\U0001F600", "\xF0\x9F\x98\x80"},
      // Unpaired surrogates: a high one alone, a low one alone.
      {L"a\xD800z", ""},
      {L"\xDC00", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf16ToUtf8(c.text), c.utf8);
}

TEST(Utf8Arguments, SplitsByTheWindowsRulesAndSkipsTheProgramName) {
  struct Case {
    const wchar_t* commandLine;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {L"velisto.exe", {}},
      {L"\"C:\\Program Files\\Velisto\\velisto.exe\"", {}},
      {L"velisto.exe first \"second argument\"", {"first", "second argument"}},
      {L"velisto.exe \"say \\\"hi\\\"\" \u00E9t\u00E9", {"say \"hi\"", "\xC3\xA9t\xC3\xA9"}},
      // An argument that can't convert keeps its place as an empty text.
      {L"velisto.exe one \xD800 three", {"one", "", "three"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8ArgumentsOf(c.commandLine), c.arguments);
}

TEST(Utf8Arguments, ReadsThisProcesssCommandLine) {
  // The test runner's own arguments, whatever they are, come back without the program name.
  int count = 0;
  LPWSTR* split = CommandLineToArgvW(GetCommandLineW(), &count);
  ASSERT_NE(split, nullptr);
  LocalFree(split);
  EXPECT_EQ(Utf8Arguments().size(), static_cast<std::size_t>(count - 1));
}

}  // namespace
}  // namespace host
