/*
 * Adds the three campaign parameters to an address, form-encoding each value so that a "&" or "="
 * inside it cannot split the query. The address itself is copied unchanged.
 */
#include "app/core/analytics/tracked_url.h"

namespace app::core {

namespace {

bool isUnreserved(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

}  // namespace

std::string encodeQueryComponent(std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    // Unsigned, because a negative char would shift to a negative index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (isUnreserved(byte)) {
      encoded += c;
    } else if (byte == ' ') {
      encoded += '+';
    } else {
      // 0xE9 has the halves 14 and 9 and becomes "%E9"; a two-byte UTF-8 letter gives two such
      // groups.
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

std::string mirzolTrackedUrl(std::string_view address, std::string_view medium,
                             const AppSpec& spec) {
  std::string url(address);
  url += address.find('?') == std::string_view::npos ? '?' : '&';
  url += "utm_source=" + encodeQueryComponent(spec.id);
  url += "&utm_medium=" + encodeQueryComponent(medium);
  url += "&utm_campaign=" + encodeQueryComponent("v" + spec.version);
  return url;
}

}  // namespace app::core
