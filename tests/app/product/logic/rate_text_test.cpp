#include "app/product/logic/rate_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace app::product {
namespace {

TEST(RateText, ThreeDigitsAfterAFullStopRoundedHalfUpFromTheFraction) {
  struct Case {
    std::uint64_t numerator;
    std::uint64_t denominator;
    const char* text;
  };
  const Case kCases[] = {
      {60, 1, "60.000"},
      {60000, 1001, "59.940"},    // 59.94006
      {144000, 1001, "143.856"},  // 143.85614
      {148'500'000, 2'475'000, "60.000"},
      {1, 2000, "0.001"},  // exactly half a millihertz rounds up
      {1, 2001, "0.000"},
      {239'760, 1000, "239.760"},
      {0, 1, "0.000"},
      {std::numeric_limits<std::uint64_t>::max(), 1, "18446744073709551615.000"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(formatRateHz({c.numerator, c.denominator}), c.text)
        << c.numerator << "/" << c.denominator;
  EXPECT_EQ(formatRateHz({60, 0}), "\u2014");
}

}  // namespace
}  // namespace app::product
