#include "engine/src/text/keep_all.h"

#include <cctype>
#include <cstdint>

namespace engine {
namespace {

constexpr char32_t kNone = 0xFFFFFFFF;
constexpr std::string_view kWordJoiner = "\u2060";

struct Decoded {
  char32_t code;  // kNone for a byte that starts no UTF-8 sequence
  std::size_t length;
};

Decoded decode(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 1;
  char32_t code = lead;
  if (lead >= 0xF8)
    return {kNone, 1};
  if (lead >= 0xF0) {
    length = 4;
    code = lead & 0x07u;
  } else if (lead >= 0xE0) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xC0) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0x80) {
    return {kNone, 1};
  }
  if (length == 1)
    return {code, 1};
  if (at + length > text.size())
    return {kNone, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0u) != 0x80u)
      return {kNone, 1};
    code = (code << 6) | (next & 0x3Fu);
  }
  return {code, length};
}

// The last character of `text`, kNone when there is none or it is not UTF-8.
char32_t lastCharacter(std::string_view text) {
  if (text.empty())
    return kNone;
  std::size_t start = text.size() - 1;
  while (start > 0 && text.size() - start < 4 &&
         (static_cast<unsigned char>(text[start]) & 0xC0u) == 0x80u)
    --start;
  const Decoded last = decode(text, start);
  return start + last.length == text.size() ? last.code : kNone;
}

bool in(char32_t c, char32_t first, char32_t last) {
  return c >= first && c <= last;
}

// The letters a keep-all break treats as those of any alphabet: Hangul, Han and kana.
bool isCjkLetter(char32_t c) {
  return in(c, 0xAC00, 0xD7A3) ||  // Hangul syllables
         in(c, 0x1100, 0x115F) ||  // leading conjoining jamo
         in(c, 0xA960, 0xA97F) ||  // leading jamo, extended
         in(c, 0x3131, 0x318E) ||  // compatibility jamo
         in(c, 0xFFA0, 0xFFDC) ||  // half-width jamo
         in(c, 0x3040, 0x30FF) ||  // kana
         in(c, 0x31F0, 0x31FF) ||  // kana phonetic extensions
         in(c, 0x3400, 0x4DBF) ||  // Han, extension A
         in(c, 0x4E00, 0x9FFF) ||  // Han
         in(c, 0xF900, 0xFAFF) ||  // Han compatibility
         in(c, 0x20000, 0x3FFFF);  // Han, further planes
}

// Characters that end a word or allow a break of their own: spaces, controls, hyphens, dashes,
// joiners. A joiner beside them would take a break away (or split a joined sequence).
bool separates(char32_t c) {
  return c == kNone || c <= 0x20 || c == 0x7F || in(c, 0x80, 0xA0) || c == 0x1680 || c == '-' ||
         in(c, 0x2000, 0x2015) || in(c, 0x2028, 0x202F) || in(c, 0x205F, 0x2064) || c == 0x3000 ||
         c == 0xFEFF;
}

// Characters drawn as one with the character before them: marks, vowel and final jamo,
// variation selectors.
bool continuesCluster(char32_t c) {
  return in(c, 0x0300, 0x036F) || in(c, 0x1AB0, 0x1AFF) || in(c, 0x1DC0, 0x1DFF) ||
         in(c, 0x20D0, 0x20FF) || in(c, 0x302A, 0x302F) || in(c, 0x3099, 0x309A) ||
         in(c, 0x1160, 0x11FF) || in(c, 0xD7B0, 0xD7FF) || in(c, 0xFE00, 0xFE0F) ||
         in(c, 0xFE20, 0xFE2F) || in(c, 0xE0100, 0xE01EF);
}

bool joins(char32_t before, char32_t after) {
  return (isCjkLetter(before) || isCjkLetter(after)) && !separates(before) && !separates(after) &&
         !continuesCluster(after);
}

}  // namespace

bool keepsWordsWhole(std::string_view language) {
  if (language.size() < 2 || std::tolower(static_cast<unsigned char>(language[0])) != 'k' ||
      std::tolower(static_cast<unsigned char>(language[1])) != 'o')
    return false;
  return language.size() == 2 || language[2] == '-' || language[2] == '_';
}

void appendKeepingWords(std::string& out, std::string_view utf8) {
  char32_t before = lastCharacter(out);
  for (std::size_t at = 0; at < utf8.size();) {
    const Decoded next = decode(utf8, at);
    if (joins(before, next.code))
      out += kWordJoiner;
    out.append(utf8.substr(at, next.length));
    before = next.code;
    at += next.length;
  }
}

}  // namespace engine
