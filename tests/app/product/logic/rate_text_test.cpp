#include "app/product/logic/rate_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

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

// The margin keeps three digits after the stop and gains more only to show its first
// significant one, so "± 0.000" never hides a margin that is there.
TEST(RateText, MeasuredRateAndMarginAsPreciseAsTheyAre) {
  struct Case {
    double hz;
    double margin;
    const char* hzText;
    const char* marginText;
  };
  const Case kCases[] = {
      {143.8566, 0.0021, "143.857", "0.002"},
      {59.94006, 0.00043, "59.940", "0.0004"},  // below a millihertz: one more digit
      {60.0, 0.000021, "60.000", "0.00002"},
      {60.0, 0.0000001, "60.000", "0.000001"},  // never shown as nothing
      {60.0, 0.0, "60.000", "0.000001"},
      {239.76, 0.013, "239.760", "0.013"},  // a wide margin keeps its digits
      {75.0, 1.25, "75.000", "1.250"},
      {500.0004, 0.00096, "500.000", "0.001"},  // rounds up into the third digit
      {-1.0, -1.0, "0.000", "0.000001"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(formatMeasuredHz(c.hz), c.hzText) << c.hz;
    EXPECT_EQ(formatMarginHz(c.margin), c.marginText) << c.margin;
  }
}

// From exact rates (XRandR): one label per rate to the hundredth of a hertz, whole hertz unless
// two would read alike, the current one by its exact rate. From whole hertz (Windows): as given.
TEST(RateText, LabelsOfTheOfferedRates) {
  using R = RefreshRational;
  struct Case {
    const char* why;
    std::vector<R> exact;  // empty: only whole hertz known
    std::vector<std::int64_t> whole;
    std::int64_t frequency;
    std::optional<R> current;
    std::vector<RateLabel> labels;
  };
  const R r5994{60'000, 1'001};
  const R r60{60, 1};
  const R r11988{120'000, 1'001};
  const R r120{120, 1};
  const R r143856{144'000, 1'001};
  const Case kCases[] = {
      {"59.94 and 60 are two, each with two decimals where whole hertz would merge them",
       {r5994, r60},
       {60},
       60,
       r5994,
       {{"59.94", true}, {"60", false}}},
      {"the current one by its exact rate, not by the rounding both share",
       {r5994, r60},
       {60},
       60,
       r60,
       {{"59.94", false}, {"60", true}}},
      {"only the rates that would merge get decimals",
       {r5994, r60, r11988, r120, r143856},
       {60, 120, 144},
       144,
       r143856,
       {{"59.94", false}, {"60", false}, {"119.88", false}, {"120", false}, {"144", true}}},
      {"143.856 alone is 144", {r143856}, {144}, 144, r143856, {{"144", true}}},
      {"60 and 60.0001 from two mode lines are one rate to the hundredth",
       {r60, R{600'001, 10'000}},
       {60},
       60,
       R{600'001, 10'000},
       {{"60", true}}},
      {"one hundredth apart still reads as two",
       {R{5999, 100}, r60},
       {60},
       60,
       r60,
       {{"59.99", false}, {"60", true}}},
      {"a leading zero in the hundredths",
       {R{5905, 100}, R{5910, 100}},
       {59},
       59,
       R{5905, 100},
       {{"59.05", true}, {"59.10", false}}},
      {"no exact current rate: by its whole hertz",
       {r5994, r60},
       {60},
       60,
       std::nullopt,
       {{"59.94", false}, {"60", true}}},
      {"the hardware default matches nothing", {r60}, {60}, 1, std::nullopt, {{"60", false}}},
      {"whole hertz only: as given",
       {},
       {60, 120, 144},
       144,
       r143856,
       {{"60", false}, {"120", false}, {"144", true}}},
  };
  for (const Case& c : kCases) {
    DisplayInfo info{1920, 1080, c.frequency, c.whole};
    info.exactRate = c.current;
    info.exactRates = c.exact;
    EXPECT_EQ(rateLabels(info), c.labels) << c.why;
  }
}

}  // namespace
}  // namespace app::product
