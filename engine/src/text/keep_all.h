#pragma once

#include <string>
#include <string_view>

namespace engine {

// Korean is written with spaces between words and breaks only there, never between the
// syllables of a word. Line breaking in Pango and DirectWrite follows the Unicode rules, which
// allow a break between any two Hangul syllables, so the text systems lay Korean out with a word
// joiner (U+2060) wherever a CJK letter touches another non-space character: the breaks that
// remain are at spaces, and a word wider than the line still breaks as a last resort.
//
//   std::string laidOut;
//   if (keepsWordsWhole(language)) appendKeepingWords(laidOut, text); else laidOut += text;

// Whether text in this BCP 47 language breaks only between words: Korean ("ko", "ko-KR").
bool keepsWordsWhole(std::string_view language);

// Appends `utf8` to `out` with word joiners inside its words, taking the last character already
// in `out` as the one before it. Bytes that are not UTF-8 pass unchanged.
void appendKeepingWords(std::string& out, std::string_view utf8);

}  // namespace engine
