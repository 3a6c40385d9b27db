#include "app/core/platform/native/utf16_text.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/platform/native/utf16_conversion.h"

namespace app::core::native {
namespace {

std::u16string textOf(const Utf16Text& text) {
  return std::u16string(text.data(), text.length());
}

TEST(Utf16Text, EncodesUtf8AsNulTerminatedUtf16) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  const Case kCases[] = {
      {"empty", "", u""},
      {"ascii", "user32.dll", u"user32.dll"},
      {"latin",
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       u"Gr\u00FC\u00DF"
       "e"},
      {"cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8", u"\u041F\u0440\u0438"},
      {"cjk", "\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
      {"non-bmp as a surrogate pair", "a\xF0\x9F\x98\x80z", u"a\xD83D\xDE00z"},
      {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Utf16Text text(c.utf8);
    EXPECT_EQ(textOf(text), c.utf16);
    EXPECT_EQ(text.data()[text.length()], u'\0');
  }
}

TEST(Utf16Conversion, ReplacesEachMalformedUtf8SequenceWithOneReplacementChar) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  const Case kCases[] = {
      {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
      {"truncated at the end", "a\xE4\xB8", u"a\uFFFD"},
      {"truncated before ascii", "\xE4\xB8z", u"\uFFFDz"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
      {"invalid lead byte",
       "\xFF"
       "a",
       u"\uFFFDa"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toUtf16(c.utf8), c.utf16);
  }
}

TEST(Utf16Conversion, DecodesUtf16BackToUtf8) {
  EXPECT_EQ(toUtf8(u"Gr\u00FC\u00DF"
                   "e \u4E2D \xD83D\xDE00"),
            "Gr\xC3\xBC\xC3\x9F"
            "e \xE4\xB8\xAD \xF0\x9F\x98\x80");
  // Unpaired surrogates: a high one at the end, a low one alone, a high one before a letter.
  EXPECT_EQ(toUtf8(u"a\xD83D"), "a\xEF\xBF\xBD");
  EXPECT_EQ(toUtf8(u"\xDE00"
                   "b"),
            "\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(toUtf8(u"\xD83D"
                   "c"),
            "\xEF\xBF\xBD"
            "c");
}

TEST(Utf16Text, IsNativeMemoryReleasedWithTheText) {
  const std::size_t before = liveNativeBlocks();
  {
    const Utf16Text text("MIRZOL_LOCALE");
    EXPECT_EQ(liveNativeBlocks(), before + 1);
  }
  EXPECT_EQ(liveNativeBlocks(), before);
}

TEST(Utf16Text, ThrowsWhenNativeMemoryCannotBeHad) {
  const std::size_t before = liveNativeBlocks();
  const ScopedAllocationFailure failure(0);
  EXPECT_THROW(Utf16Text("x"), std::bad_alloc);
  EXPECT_EQ(liveNativeBlocks(), before);
}

}  // namespace
}  // namespace app::core::native
