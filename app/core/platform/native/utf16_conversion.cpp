/*
 * Converts between UTF-8 and UTF-16 by way of single code points. Each direction decodes one code
 * point, replaces it with U+FFFD if it is malformed, and appends it in the other encoding. Bad
 * input therefore never stops a conversion, and the text after it is still converted.
 */
#include "app/core/platform/native/utf16_conversion.h"

namespace app::core::native {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

void appendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
    return;
  }
  // U+1F600 leaves 0xF600 here; its upper ten bits give 0xD83D and its lower ten 0xDE00.
  c -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // U+20AC takes this branch and becomes E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input, since no UTF-8 sequence yields more UTF-16 units than it has bytes.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t c = 0;
    // The least value that needs this length. C0 AF decodes to 0x2F, below 0x80, and so is
    // rejected as overlong.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, c = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, c = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, c = lead & 0x07u, smallest = 0x10000;
    } else {
      // A continuation byte without a lead, or a byte of 0xF8 and above: skip just this one.
      appendUtf16(out, kReplacement);
      ++i;
      continue;
    }
    std::size_t taken = 1;
    // Stops at the first byte that is not a continuation and leaves it for the next round, so E2
    // 82 41 gives U+FFFD and then "A".
    while (taken < length && i + taken < utf8.size() &&
           (static_cast<unsigned char>(utf8[i + taken]) & 0xC0) == 0x80) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3Fu);
      ++taken;
    }
    i += taken;
    // Truncated, overlong, beyond U+10FFFF or an encoded surrogate.
    if (taken < length || c < smallest || c > 0x10FFFF || isSurrogate(c)) {
      appendUtf16(out, kReplacement);
      continue;
    }
    appendUtf16(out, c);
  }
  return out;
}

std::string toUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char32_t unit = utf16[i];
    if (!isSurrogate(unit)) {
      appendUtf8(out, unit);
      continue;
    }
    const bool high = unit < 0xDC00;
    if (high && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      // Reverses the split in appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (char32_t{utf16[i + 1]} - 0xDC00));
      ++i;
      continue;
    }
    // Only this unit is consumed; the next is judged by itself and may start a valid pair.
    appendUtf8(out, kReplacement);
  }
  return out;
}

}  // namespace app::core::native
