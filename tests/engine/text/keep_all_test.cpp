/*
 * Checks which languages keep their words whole and where word joiners are then put into a text.
 * appendKeepingWords adds to a paragraph that may already hold earlier runs, and shown makes the
 * invisible joiners readable, so that a whole result can be compared as one string.
 */
#include "engine/src/text/keep_all.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace engine {
namespace {

// The word joiner shown as "|", so a row reads as the breaks it takes away.
std::string shown(const std::string& text) {
  const std::string_view joiner = "\u2060";
  std::string out;
  // The joiner is three bytes in UTF-8 and is skipped as a unit. Other bytes are copied one at a
  // time, so malformed text comes through unchanged.
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, joiner.size(), joiner) == 0) {
      out += '|';
      at += joiner.size();
    } else {
      out += text[at++];
    }
  }
  return out;
}

TEST(KeepAll, OnlyKoreanKeepsItsWordsWhole) {
  // Letter case and the kind of separator do not matter, but the primary subtag must match in
  // full: kok is another language.
  for (const char* tag : {"ko", "ko-KR", "ko_KR", "KO"})
    EXPECT_TRUE(keepsWordsWhole(tag)) << tag;
  for (const char* tag : {"", "k", "ja", "zh", "en", "kok", "kn"})
    EXPECT_FALSE(keepsWordsWhole(tag)) << tag;
}

TEST(KeepAll, JoinsTheLettersOfAWordAndLeavesTheBreaksBetweenWords) {
  struct Case {
    const char* before;  // already in the paragraph
    const char* text;
    const char* expected;
    const char* why;
  };
  const Case kCases[] = {
      {"", "프레임이 디스플레이가", "프|레|임|이 디|스|플|레|이|가", "syllables, not the space"},
      {"", "144Hz에서 측정", "144Hz|에|서 측|정", "a number or Latin word glued to Hangul"},
      {"", "(프레임)", "(|프|레|임|)", "brackets stay with their word"},
      {"", "프레임, 초.", "프|레|임|, 초|.", "punctuation stays with its word"},
      {"", "Frame rate 60 Hz", "Frame rate 60 Hz", "nothing without CJK letters"},
      {"", "프레임\n디스플레이", "프|레|임\n디|스|플|레|이", "line ends are breaks"},
      {"", "초당\u00A0프레임", "초|당\u00A0프|레|임", "a no-break space needs no joiner"},
      {"", "재설정—측정", "재|설|정—측|정", "dashes keep their break"},
      {"", "가\u200B나", "가\u200B나", "an explicit break opportunity stays"},
      {"", "\u1100\u1161\u11A8\u1100\u1161", "\u1100\u1161\u11A8|\u1100\u1161",
       "conjoining jamo stay one syllable"},
      {"", "カタカナ", "カ|タ|カ|ナ", "kana too"},
      {"프레", "임", "|임", "the previous run's last letter"},
      {"프레 ", "임", "임", "the previous run ended in a space"},
      {"", "", "", "empty"},
      {"", "\xFF\xFE가", "\xFF\xFE가", "bytes that are not UTF-8 pass through"},
  };
  for (const Case& c : kCases) {
    // The earlier text is placed in the output first and must stay as it is. Only the seam may
    // gain a joiner: 프레 followed by 임 gives 프레|임.
    std::string out = c.before;
    appendKeepingWords(out, c.text);
    EXPECT_EQ(shown(out), std::string(c.before) + c.expected) << c.why;
  }
}

}  // namespace
}  // namespace engine
