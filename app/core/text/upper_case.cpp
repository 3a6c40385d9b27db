#include "app/core/text/upper_case.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace mirzol {
namespace {

struct UpperCaseMapping {
  char32_t from;
  std::array<char32_t, 3> to;  // unused places are 0
};

constexpr UpperCaseMapping kUpperCaseMappings[] = {
#include "app/core/text/upper_case_table.inc"
};

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
  const auto byte = [](char32_t bits) {
    return static_cast<char>(static_cast<unsigned char>(bits));
  };
  if (c < 0x80) {
    out += byte(c);
  } else if (c < 0x800) {
    out += byte(0xC0 | (c >> 6));
    out += byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += byte(0xE0 | (c >> 12));
    out += byte(0x80 | ((c >> 6) & 0x3F));
    out += byte(0x80 | (c & 0x3F));
  } else {
    out += byte(0xF0 | (c >> 18));
    out += byte(0x80 | ((c >> 12) & 0x3F));
    out += byte(0x80 | ((c >> 6) & 0x3F));
    out += byte(0x80 | (c & 0x3F));
  }
}

// Decodes one code point at `pos` and advances past it. A malformed sequence yields U+FFFD and
// advances past its maximal subpart only, so the byte that broke it is decoded afresh.
char32_t decode(std::string_view text, std::size_t& pos) {
  const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = at(pos++);
  if (lead < 0x80)
    return lead;
  std::size_t length = 0;
  char32_t value = 0;
  // The allowed range of the second byte excludes overlong forms, surrogates and values
  // above U+10FFFF.
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0)
      low = 0xA0;
    if (lead == 0xED)
      high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0)
      low = 0x90;
    if (lead == 0xF4)
      high = 0x8F;
  } else {
    return kReplacement;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (pos >= text.size())
      return kReplacement;
    const std::uint8_t next = at(pos);
    if (next < low || next > high)
      return kReplacement;
    low = 0x80;
    high = 0xBF;
    value = (value << 6) | (next & 0x3F);
    ++pos;
  }
  return value;
}

}  // namespace

std::string upperCase(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t c = decode(utf8, pos);
    const auto* end = std::end(kUpperCaseMappings);
    const auto* it =
        std::lower_bound(std::begin(kUpperCaseMappings), end, c,
                         [](const UpperCaseMapping& m, char32_t value) { return m.from < value; });
    if (it == end || it->from != c) {
      appendUtf8(out, c);
      continue;
    }
    for (const char32_t u : it->to) {
      if (u != 0)
        appendUtf8(out, u);
    }
  }
  return out;
}

}  // namespace mirzol
