/*
 * Trims white space from both ends of a UTF-8 view without copying the text. Sequences are decoded
 * one at a time, first from the front and then from the back, and dropped while their code point
 * counts as white space. The backward decoder only looks for a likely lead byte and leaves the
 * checks to the forward one, so both ends obey the same rules.
 */
#include "app/core/text/white_space.h"

#include <cstddef>
#include <optional>

namespace app::core {
namespace {

struct Decoded {
  char32_t codePoint;
  std::size_t length;
};

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The well-formed sequence that starts `text`, if any.
std::optional<Decoded> decodeFirst(std::string_view text) {
  if (text.empty())
    return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t value = 0;
  // Smallest value that needs this length. A lower result is an overlong form, such as C0 A0
  // giving 0x20, and is refused.
  char32_t minimum = 0;
  if (lead < 0x80)
    return Decoded{lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
    minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < length)
    return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!isContinuation(byte))
      return std::nullopt;
    // C2 A0 gives (0x02 << 6) | 0x20 = 0xA0, the no-break space.
    value = (value << 6) | (byte & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return std::nullopt;
  return Decoded{value, length};
}

// The well-formed sequence that ends `text`, if any.
std::optional<Decoded> decodeLast(std::string_view text) {
  std::size_t start = text.size();
  // Goes back four bytes at most, the longest sequence.
  while (start > 0 && text.size() - start < 4) {
    --start;
    if (!isContinuation(static_cast<unsigned char>(text[start])))
      break;
  }
  const std::optional<Decoded> last = decodeFirst(text.substr(start));
  // Refuses stray bytes after a complete sequence: in 20 80 the blank has length 1, not 2.
  if (!last || start + last->length != text.size())
    return std::nullopt;
  return last;
}

}  // namespace

bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000 || c == 0xFEFF;
}

std::string_view trimWhiteSpace(std::string_view utf8) {
  while (const std::optional<Decoded> first = decodeFirst(utf8)) {
    if (!isWhiteSpace(first->codePoint))
      break;
    utf8.remove_prefix(first->length);
  }
  while (const std::optional<Decoded> last = decodeLast(utf8)) {
    if (!isWhiteSpace(last->codePoint))
      break;
    utf8.remove_suffix(last->length);
  }
  return utf8;
}

}  // namespace app::core
