#include "app/product/logic/rate_text.h"

#include <cstdint>
#include <string>

namespace app::product {
namespace {

__extension__ typedef unsigned __int128 Wide;

}  // namespace

std::string formatRateHz(const RefreshRational& rate) {
  if (rate.denominator == 0)
    return "\u2014";
  // Millihertz rounded half up: floor((2000 n + d) / 2d) in 128 bits, so no rate overflows.
  const Wide n = rate.numerator;
  const Wide d = rate.denominator;
  const Wide milli = (2000 * n + d) / (2 * d);
  // The whole hertz never exceed the numerator, so they fit its type again.
  std::string fraction = std::to_string(static_cast<unsigned>(milli % 1000));
  fraction.insert(0, 3 - fraction.size(), '0');
  return std::to_string(static_cast<std::uint64_t>(milli / 1000)) + "." + fraction;
}

}  // namespace app::product
