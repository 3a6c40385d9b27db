/*
 * Checks the trimming of UTF-8 text first on chosen strings, including malformed bytes that must
 * survive, and then on single code points. The second test encodes the code point itself and holds
 * the trimming against the separate predicate isWhiteSpace, so the two cannot drift apart.
 */
#include "app/core/text/white_space.h"

#include <gtest/gtest.h>

#include <string_view>

namespace app::core {
namespace {

TEST(TrimWhiteSpace, RemovesUnicodeWhiteSpaceAtBothEnds) {
  struct Case {
    std::string_view input;
    std::string_view expected;
    const char* why;
  };
  const Case kCases[] = {
      {" de-DE ", "de-DE", "ASCII blanks"},
      {"\t\n\v\f\rko\r\n", "ko", "ASCII controls TAB to CR"},
      {"\u00A0ru\u00A0", "ru", "no-break space"},
      {"\u2000\u2005\u200Aja\u2009", "ja", "the U+2000 to U+200A spaces"},
      {"\u3000zh\u3000", "zh", "ideographic space"},
      {"\uFEFFen", "en", "a leading byte-order mark"},
      {"\u0085\u1680\u2028\u2029\u202F\u205Fpt", "pt", "NEL, Ogham, separators, narrow spaces"},
      {"en US", "en US", "white space inside stays"},
      {"\u200Bde\u200B", "\u200Bde\u200B", "zero-width space is not white space"},
      {"\u00A0", "", "nothing but white space"},
      {"", "", "empty"},
      {"\xC2 fr \xA0", "\xC2 fr \xA0", "stray bytes of a no-break space are not white space"},
      {" \xE3\x80 sv", "\xE3\x80 sv", "a cut ideographic space stops the trim"},
      {"\xC0\xA0it", "\xC0\xA0it", "an overlong blank is not white space"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(trimWhiteSpace(c.input), c.expected) << c.why;
}

TEST(TrimWhiteSpace, AgreesWithIsWhiteSpaceOnEveryBmpCodePoint) {
  // Each code point alone: trimmed to nothing exactly when it is white space.
  for (char32_t c = 1; c < 0x10000; ++c) {
    // Surrogates have no valid UTF-8 form, so there is no text to trim.
    if (c >= 0xD800 && c <= 0xDFFF)
      continue;
    char utf8[4];
    std::size_t length = 0;
    // Writes one, two or three bytes by range: U+00A0 becomes C2 A0, and U+3000 becomes E3 80 80.
    if (c < 0x80) {
      utf8[length++] = static_cast<char>(c);
    } else if (c < 0x800) {
      utf8[length++] = static_cast<char>(0xC0 | (c >> 6));
      utf8[length++] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8[length++] = static_cast<char>(0xE0 | (c >> 12));
      utf8[length++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8[length++] = static_cast<char>(0x80 | (c & 0x3F));
    }
    // The buffer has no terminating zero, so the length must be passed.
    const std::string_view text(utf8, length);
    // The unary plus turns the character into a plain integer, which the stream prints in
    // hexadecimal.
    ASSERT_EQ(trimWhiteSpace(text).empty(), isWhiteSpace(c)) << "U+" << std::hex << +c;
  }
}

}  // namespace
}  // namespace app::core
