// Properties of the UTF-8 / UTF-16 conversions on any bytes, read once as UTF-8 and once as
// UTF-16 code units:
// - well-formed UTF-8 comes back byte for byte, and converts piecewise at any character boundary;
// - malformed UTF-8 comes back as well-formed UTF-8 with at least one U+FFFD;
// - UTF-16 from UTF-8 is never longer in code units than the UTF-8 in bytes, and has no unpaired
//   surrogate;
// - any UTF-16 gives well-formed UTF-8 that converts back to the same units with each unpaired
//   surrogate replaced by U+FFFD;
// - Utf16Text holds exactly what toUtf16 gives, NUL-terminated.
// Well-formedness is judged by the table of well-formed byte sequences, independently of the
// code under test.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "app/core/platform/native/utf16_conversion.h"
#include "app/core/platform/native/utf16_text.h"

namespace {

using app::core::native::toUtf16;
using app::core::native::toUtf8;

void check(bool property) {
  if (!property)
    __builtin_trap();
}

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// The length of the well-formed sequence at `i`, or 0 when none starts there.
std::size_t wellFormedLength(std::string_view s, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const std::size_t left = s.size() - i;
  const unsigned char b0 = at(0);
  if (b0 <= 0x7F)
    return 1;
  if (inRange(b0, 0xC2, 0xDF))
    return left >= 2 && inRange(at(1), 0x80, 0xBF) ? 2 : 0;
  if (inRange(b0, 0xE0, 0xEF)) {
    const unsigned char low = b0 == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = b0 == 0xED ? 0x9F : 0xBF;
    return left >= 3 && inRange(at(1), low, high) && inRange(at(2), 0x80, 0xBF) ? 3 : 0;
  }
  if (inRange(b0, 0xF0, 0xF4)) {
    const unsigned char low = b0 == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = b0 == 0xF4 ? 0x8F : 0xBF;
    return left >= 4 && inRange(at(1), low, high) && inRange(at(2), 0x80, 0xBF) &&
                   inRange(at(3), 0x80, 0xBF)
               ? 4
               : 0;
  }
  return 0;
}

bool isWellFormed(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t length = wellFormedLength(s, i);
    if (length == 0)
      return false;
    i += length;
  }
  return true;
}

bool isSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}
bool isHigh(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLow(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// `units` with every surrogate that is not part of a pair replaced by U+FFFD.
std::u16string repaired(std::u16string_view units, std::size_t& pairs) {
  std::u16string out;
  pairs = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (isHigh(units[i]) && i + 1 < units.size() && isLow(units[i + 1])) {
      out += units.substr(i, 2);
      ++pairs;
      ++i;
    } else {
      out.push_back(isSurrogate(units[i]) ? u'\uFFFD' : units[i]);
    }
  }
  return out;
}

void checkFromUtf8(std::string_view bytes) {
  const std::u16string units = toUtf16(bytes);
  check(units.size() <= bytes.size());
  std::size_t pairs = 0;
  check(repaired(units, pairs) == units);

  const std::string back = toUtf8(units);
  check(isWellFormed(back));
  check(toUtf16(back) == units);

  if (isWellFormed(bytes)) {
    check(back == bytes);
    // One unit per character, two for each beyond the basic plane (four-byte sequences).
    std::size_t expected = 0;
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      if ((byte & 0xC0) != 0x80)
        expected += byte >= 0xF0 ? 2 : 1;
    }
    check(units.size() == expected);
    // Split at a character boundary, the halves convert to the halves.
    std::size_t cut = bytes.size() / 2;
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
      --cut;
    check(toUtf16(bytes.substr(0, cut)) + toUtf16(bytes.substr(cut)) == units);
  } else {
    check(back != bytes);
    check(units.find(u'\uFFFD') != std::u16string::npos);
  }

  const app::core::native::Utf16Text text(bytes);
  check(text.length() == units.size());
  check(std::memcmp(text.data(), units.data(), units.size() * sizeof(char16_t)) == 0);
  check(text.data()[text.length()] == u'\0');
}

void checkFromUtf16(const std::uint8_t* data, std::size_t size) {
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);

  const std::string bytes = toUtf8(units);
  check(isWellFormed(bytes));
  check(bytes.size() <= 3 * units.size());
  std::size_t pairs = 0;
  const std::u16string expected = repaired(units, pairs);
  check(toUtf16(bytes) == expected);
  std::size_t characters = 0;
  for (const char c : bytes)
    characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  check(characters == units.size() - pairs);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  checkFromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  checkFromUtf16(data, size);
  return 0;
}
