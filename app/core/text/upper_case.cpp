#include "app/core/text/upper_case.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace app::core {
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

// What a lead byte starts: the sequence's length, the value bits the lead carries and the
// allowed range of the second byte, which excludes overlong forms, surrogates and values above
// U+10FFFF.
struct Lead {
  std::size_t length = 0;
  char32_t value = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
};

std::optional<Lead> leadOf(std::uint8_t lead) {
  const auto bits = [&](unsigned mask) { return static_cast<char32_t>(lead & mask); };
  const auto byte = [](unsigned value) { return static_cast<std::uint8_t>(value); };
  if (lead >= 0xC2 && lead <= 0xDF)
    return Lead{2, bits(0x1F)};
  if (lead >= 0xE0 && lead <= 0xEF)
    return Lead{3, bits(0x0F), byte(lead == 0xE0 ? 0xA0 : 0x80), byte(lead == 0xED ? 0x9F : 0xBF)};
  if (lead >= 0xF0 && lead <= 0xF4)
    return Lead{4, bits(0x07), byte(lead == 0xF0 ? 0x90 : 0x80), byte(lead == 0xF4 ? 0x8F : 0xBF)};
  return std::nullopt;
}

// Decodes one code point at `pos` and advances past it. A malformed sequence yields U+FFFD and
// advances past its maximal subpart only, so the byte that broke it is decoded afresh.
char32_t decode(std::string_view text, std::size_t& pos) {
  const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t leadByte = at(pos++);
  if (leadByte < 0x80)
    return leadByte;
  const std::optional<Lead> lead = leadOf(leadByte);
  if (!lead)
    return kReplacement;
  char32_t value = lead->value;
  std::uint8_t low = lead->low;
  std::uint8_t high = lead->high;
  for (std::size_t k = 1; k < lead->length; ++k) {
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

}  // namespace app::core
