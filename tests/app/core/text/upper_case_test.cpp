#include "app/core/text/upper_case.h"

#include <gtest/gtest.h>

namespace app::core {
namespace {

struct Case {
  std::string_view input;
  std::string_view expected;
};

void expectAll(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(upperCase(c.input), c.expected) << "input: " << c.input;
  }
}

TEST(UpperCase, AppliesFullMappingsIndependentOfLanguage) {
  expectAll({
      {"display mode", "DISPLAY MODE"},
      {"Straße", "STRASSE"},                         // ß expands
      {"ıi", "II"},                                  // dotless and dotted i alike
      {"İstanbul", "İSTANBUL"},                      // already upper
      {"Режим дисплея", "РЕЖИМ ДИСПЛЕЯ"},            // Cyrillic
      {"όσος", "ΌΣΟΣ"},                              // final sigma too
      {"ΐ", "\u0399\u0308\u0301"},                   // one letter becomes three code points
      {"ᾳ", "ΑΙ"},                                   // ypogegrammeni
      {"ﬃ", "FFI"},                                  // ligature
      {"և", "ԵՒ"},                                   // Armenian ligature
      {"ŉ", "\u02BCN"},                              // n preceded by apostrophe
      {"ǆ ǅ", "Ǆ Ǆ"},                                // digraph, lower and title case
      {"łódź ğüşö čřž őű ệ", "ŁÓDŹ ĞÜŞÖ ČŘŽ ŐŰ Ệ"},  // Latin Extended
      {"ａｂｃ", "ＡＢＣ"},                          // full width
      {"\U00010428", "\U00010400"},                  // Deseret: four-byte letters map too
      {"e\u0301", "E\u0301"},                        // combining marks stay
  });
}

TEST(UpperCase, LeavesTextWithoutCaseUnchanged) {
  expectAll({
      {"", ""},
      {"显示模式", "显示模式"},
      {"画面モード ひらがな", "画面モード ひらがな"},
      {"디스플레이 모드", "디스플레이 모드"},
      {"60 Hz · 16.7 ms — ✓ 🙂", "60 HZ · 16.7 MS — ✓ 🙂"},
      {std::string_view("a\0b", 3), std::string_view("A\0B", 3)},
  });
}

TEST(UpperCase, KeepsCodePointsAtEveryEncodingBoundary) {
  expectAll({
      {"\x7F", "\x7F"},
      {"\u0080", "\u0080"},
      {"\u07FF", "\u07FF"},
      {"\u0800", "\u0800"},
      {"\uD7FF", "\uD7FF"},
      {"\uE000", "\uE000"},
      {"\uFFFF", "\uFFFF"},
      {"\U00010000", "\U00010000"},
      {"\U0010FFFF", "\U0010FFFF"},
  });
}

TEST(UpperCase, ReplacesEachMaximalInvalidSubpartWithReplacementCharacter) {
  expectAll({
      {"\xFF", "\uFFFD"},
      {"a\x80z", "A\uFFFDZ"},    // lone continuation byte
      {"\xE2\x82", "\uFFFD"},    // truncated at the end
      {"\xE2\x82z", "\uFFFDZ"},  // broken by a new character
      {"\xC3\xA4\xC3", "Ä\uFFFD"},
      {"\xC0\xAF", "\uFFFD\uFFFD"},                      // overlong lead
      {"\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // surrogate
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xF0\x9F\x98z", "\uFFFDZ"},                      // truncated four-byte form
      {"\xF8\x88\x80\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
  });
}

}  // namespace
}  // namespace app::core
