/*
 * Checks how RandR mode lines become refresh rates, how an output is chosen from a screen's
 * outputs, and how a mode is found for a wanted rate. Most tests are tables of named cases run in
 * one loop, with SCOPED_TRACE naming the case that failed. The shared mode lines feed both sides:
 * the exact rates expected of the display info and of the mode search are computed with
 * refreshRational, which has its own table of hand-written fractions. A fault there should
 * therefore be sought in that table first. The tests share only constants, so they can run in any
 * order.
 */
#include "app/product/logic/randr_modes.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace app::product {
namespace {

// Mode lines as `cvt` and the CEA tables give them.
constexpr RandrModeLine kHd60{1920, 1080, 148500000, 2200, 1125};
// The 60 Hz timing with a slightly slower clock: 148352000 / (2200 x 1125) is 59.9402 Hz. It
// rounds to the same whole hertz as kHd60, which makes the pair a test of exact against rounded
// rates.
constexpr RandrModeLine kHd5994{1920, 1080, 148352000, 2200, 1125};
// 369500000 / (2656 x 1160) is 119.930 Hz, so the nominal 120 is only its rounded rate.
constexpr RandrModeLine kHd120{1920, 1080, 369500000, 2656, 1160};
// 452500000 / (2672 x 1177) is 143.882 Hz. Its exact fraction is not 144/1, which the mode search
// below relies on.
constexpr RandrModeLine kHd144{1920, 1080, 452500000, 2672, 1177};
// The one shared line of another size, there to be left out wherever rates or modes are matched by
// size. It runs at about 75.03 Hz.
constexpr RandrModeLine kXga75{1024, 768, 78750000, 1312, 800};

// The rate is the dot clock over the product of the totals, doubled for interlaced modes and
// halved for double scan. Both results round to nearest from the exact quotient: 59.9402 Hz gives
// 59940 mHz and 60 Hz. A zero total gives 0 instead of a division by zero.
TEST(RandrModes, ComputesTheRateFromDotClockAndTotals) {
  constexpr std::uint64_t kMaxU64 = std::numeric_limits<std::uint64_t>::max();
  constexpr std::uint32_t kMaxU32 = std::numeric_limits<std::uint32_t>::max();
  constexpr std::int64_t kMaxI64 = std::numeric_limits<std::int64_t>::max();
  // In the rows below, the mode's values are width, height, dot clock, horizontal total and
  // vertical total, then the interlaced and double-scan flags, which are false when left out.
  struct Case {
    const char* name;
    RandrModeLine mode;
    std::uint64_t milliHz;
    std::int64_t hz;
  };
  // The extreme rows go wrong if an intermediate product wraps. With both totals at the 32-bit
  // maximum and double scan, the quotient is just over 0.5 Hz, so 500 mHz and 1 Hz are right.
  const Case kCases[] = {
      {"60 Hz", kHd60, 60000, 60},
      {"59.94 Hz rounds up", kHd5994, 59940, 60},
      {"119.93 Hz", kHd120, 119930, 120},
      {"143.882 Hz", kHd144, 143882, 144},
      {"interlaced counts fields", {1920, 1080, 74250000, 2200, 1125, true, false}, 60000, 60},
      {"double scan draws each line twice", {640, 480, 25175000, 800, 525, false, true}, 29970, 30},
      {"half a hertz rounds up", {1, 1, 3, 1, 2}, 1500, 2},
      {"no totals", {1920, 1080, 148500000, 0, 1125}, 0, 0},
      // Exact for any field values, saturated beyond the result's type.
      // dot clock * 1000 alone needs more than 64 bits
      {"huge clock", {1, 1, kMaxU64 / 1000 + 1, 1000, 1000}, 18446744073710, 18446744074},
      {"huge clock interlaced", {1, 1, kMaxU64, 1, 1, true, false}, kMaxU64, kMaxI64},
      {"rate above the types", {1, 1, kMaxU64, 1, 1}, kMaxU64, kMaxI64},
      // htotal * vtotal * 2 needs 65 bits
      {"huge totals double scan", {1, 1, kMaxU64, kMaxU32, kMaxU32, false, true}, 500, 1},
      // and the rounding doubles it once more
      {"huge totals", {1, 1, kMaxU64 / 2, kMaxU32, kMaxU32}, 500, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(refreshMilliHz(c.mode), c.milliHz);
    EXPECT_EQ(refreshHz(c.mode), c.hz);
  }
}

// The fraction must be fully reduced, as the comparison is with one set of terms: 148352000 /
// 2475000 shares a factor of 1000 and becomes 148352/2475. Missing timing gives no rate at all,
// unlike the 0 of the rounded functions.
TEST(RandrModes, GivesTheExactRateInLowestTerms) {
  constexpr std::uint64_t kMaxU64 = std::numeric_limits<std::uint64_t>::max();
  struct Case {
    const char* name;
    RandrModeLine mode;
    std::optional<RefreshRational> rate;
    double hz;  // to the three decimals the panel shows
  };
  // The two huge interlaced rows differ in what is left after reducing. Twice the largest 64-bit
  // clock over 1 does not fit, so there is no rate, while twice (max - 1) over 2 reduces to (max -
  // 1)/1 and does.
  const Case kCases[] = {
      {"148.5 MHz / (2200 x 1125) is 60 Hz", kHd60, RefreshRational{60, 1}, 60.000},
      {"the 1000/1001 clock, 148.3516 MHz",
       {1920, 1080, 148351600, 2200, 1125},
       RefreshRational{741758, 12375},
       59.940},
      {"the same at 148.352 MHz", kHd5994, RefreshRational{148352, 2475}, 59.940},
      {"144 Hz slowed by 1000/1001",
       {1920, 1080, 356043956, 2200, 1125},
       RefreshRational{89010989, 618750},
       143.856},
      {"reduced-blanking 144 Hz", kHd144, RefreshRational{28281250, 196559}, 143.882},
      {"interlaced 1080i counts fields",
       {1920, 1080, 74250000, 2200, 1125, true, false},
       RefreshRational{60, 1},
       60.000},
      {"interlaced at 1000/1001",
       {1920, 1080, 74175824, 2200, 1125, true, false},
       RefreshRational{18543956, 309375},
       59.940},
      {"double scan draws each line twice",
       {640, 480, 25175000, 800, 525, false, true},
       RefreshRational{5035, 168},
       29.970},
      {"interlaced and double-scanned cancel out",
       {640, 480, 25175000, 800, 525, true, true},
       RefreshRational{5035, 84},
       59.940},
      // Xvfb's screen and other virtual ones give no timing.
      {"no dot clock", {1920, 1080, 0, 2200, 1125}, std::nullopt, 0},
      {"no h total", {1920, 1080, 148500000, 0, 1125}, std::nullopt, 0},
      {"no v total", {1920, 1080, 148500000, 2200, 0}, std::nullopt, 0},
      {"terms beyond 64 bits", {1, 1, kMaxU64, 1, 1, true, false}, std::nullopt, 0},
      {"a huge clock that reduces",
       {1, 1, kMaxU64 - 1, 2, 1, true, false},
       RefreshRational{kMaxU64 - 1, 1},
       0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto rate = refreshRational(c.mode);
    EXPECT_EQ(rate, c.rate);
    // An expected 0 marks rows without a decimal check: those with no rate, and the huge one,
    // where three decimals mean nothing.
    if (rate && c.hz > 0) {
      // Half a unit of the third decimal, so a rate passes when it would show as the expected
      // figure.
      EXPECT_NEAR(rate->hz(), c.hz, 0.0005);
    }
  }
}

// Each output is given as active, then primary. Being primary counts only together with being
// active, and the answer is an index into the list as passed, inactive entries included.
TEST(RandrModes, ChoosesThePrimaryActiveOutputElseTheFirstActive) {
  struct Case {
    const char* name;
    std::vector<RandrOutputState> outputs;
    std::optional<std::size_t> chosen;
  };
  const Case kCases[] = {
      {"primary", {{true, false}, {true, true}}, 1},
      {"inactive primary", {{false, true}, {false, false}, {true, false}, {true, false}}, 2},
      {"no primary", {{false, false}, {true, false}}, 1},
      {"nothing active", {{false, true}, {false, false}}, std::nullopt},
      {"no outputs", {}, std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chooseRandrOutput(c.outputs), c.chosen);
  }
}

// The output whose area holds the centre wins over the primary. The primary decides when no active
// area holds the point, when several do, or when there is no point.
TEST(RandrModes, ChoosesTheOutputUnderTheWindowsCentre) {
  // A 1920 x 1080 monitor with a 2560 x 1440 one to its right, tops aligned.
  const RandrArea left{0, 0, 1920, 1080};
  // Areas include their first column and exclude their end: x = 1919 is still on the left monitor
  // and x = 1920 is on this one. Below y = 1079 the left one has ended, so (100, 1200) lies on
  // neither.
  const RandrArea right{1920, 0, 2560, 1440};
  struct Case {
    const char* name;
    std::vector<RandrOutputState> outputs;
    std::optional<RandrPoint> centre;
    std::optional<std::size_t> chosen;
  };
  const Case kCases[] = {
      {"a window across both, centred on the right one",
       {{true, true, left}, {true, false, right}},
       RandrPoint{2100, 300},
       1},
      {"centred on the left one",
       {{true, false, left}, {true, true, right}},
       RandrPoint{1000, 300},
       0},
      {"the right one's first column",
       {{true, true, left}, {true, false, right}},
       RandrPoint{1920, 0},
       1},
      {"the left one's last pixel",
       {{true, false, left}, {true, true, right}},
       RandrPoint{1919, 1079},
       0},
      {"below the shorter left one: no monitor there, the primary",
       {{true, false, left}, {true, true, right}},
       RandrPoint{100, 1200},
       1},
      {"beyond the screen: the primary",
       {{true, false, left}, {true, true, right}},
       RandrPoint{-5, 10},
       1},
      {"an inactive output keeps no window",
       {{false, false, left}, {true, true, right}},
       RandrPoint{100, 100},
       1},
      {"mirrored outputs: the primary of them",
       {{true, false, left}, {true, false, right}, {true, true, left}},
       RandrPoint{100, 100},
       2},
      {"mirrored outputs without a primary: the first of them",
       {{true, true, right}, {true, false, left}, {true, false, left}},
       RandrPoint{100, 100},
       1},
      {"no window: the primary", {{true, false, left}, {true, true, right}}, std::nullopt, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chooseRandrOutput(c.outputs, c.centre), c.chosen);
  }
}

TEST(RandrModes, ReportsTheCurrentModeAndTheRatesAtItsSize) {
  RandrOutputModes output;
  output.current = kHd144;
  // Deliberately out of order, with kHd60 twice, one mode of another size and one of 1000000 /
  // (1000 x 1000) = 1 Hz, so that sorting, removal of duplicates and both filters all show in the
  // result.
  output.modes = {kHd60, kHd5994, kHd144, kHd120, kXga75, kHd60, {1920, 1080, 1000000, 1000, 1000}};

  const auto info = exactDisplayInfoFromRandr(output);

  ASSERT_TRUE(info.has_value());
  // 59.94 and 60 Hz are one whole-hertz rate but stay apart in the exact lists, ascending, each
  // once; the 1 Hz mode is in none.
  EXPECT_EQ(info->info, (DisplayInfo{1920,
                                     1080,
                                     144,
                                     {60, 120, 144},
                                     refreshRational(kHd144),
                                     {*refreshRational(kHd5994), *refreshRational(kHd60),
                                      *refreshRational(kHd120), *refreshRational(kHd144)}}));
  // The same four rates in the same order as the exact fractions, rounded to millihertz. 59940 and
  // 60000 stay apart here too, though the whole-hertz list holds 60 once.
  EXPECT_EQ(info->ratesMilliHz, (std::vector<std::uint64_t>{59940, 60000, 119930, 143882}));
}

TEST(RandrModes, SwapsWidthAndHeightOfATurnedOutput) {
  RandrOutputModes output;
  output.current = kHd60;
  // Only the reported width and height are swapped. The mode lines keep their unturned size and
  // are matched by it, so both 1920 x 1080 rates are still listed and the 1024 x 768 one is not.
  output.rotated = true;
  output.modes = {kHd60, kHd120, kXga75};

  const auto info = exactDisplayInfoFromRandr(output);

  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->info, (DisplayInfo{1080,
                                     1920,
                                     60,
                                     {60, 120},
                                     RefreshRational{60, 1},
                                     {*refreshRational(kHd60), *refreshRational(kHd120)}}));
}

TEST(RandrModes, HasNoInfoWhenTheCurrentModeHasNoSize) {
  RandrOutputModes output;
  // A width of 0 with otherwise valid timing: the usable mode in the list must not stand in for
  // the current one.
  output.current = {0, 1080, 148500000, 2200, 1125};
  output.modes = {kHd60};
  EXPECT_EQ(exactDisplayInfoFromRandr(output), std::nullopt);
}

}  // namespace
}  // namespace app::product

namespace app::product {
namespace {

// A mode matches when it has the current mode's size and exactly the wanted rate. The result is
// its index in the list.
TEST(RandrModes, FindsTheModeOfTheCurrentSizeAtAnExactRate) {
  RandrModeLine hd60Interlaced = kHd60;
  hd60Interlaced.interlaced = true;
  // Twice the lines cancel the doubling for fields: 2 x 148500000 / (2200 x 2250) is 60 Hz.
  hd60Interlaced.vTotal = 2250;  // the same field rate as kHd60
  // The interlaced mode stands before kHd60 on purpose. Taking the first mode at 60 Hz would give
  // index 2 even for a progressive current mode, where 4 is expected.
  const std::vector<RandrModeLine> modes = {kXga75, kHd144, hd60Interlaced, kHd5994, kHd60};
  struct Case {
    const char* name;
    RandrModeLine current;
    RefreshRational rate;
    std::optional<std::size_t> expected;
  };
  const Case cases[] = {
      {"exact 59.94 Hz, not 60", kHd144, *refreshRational(kHd5994), 3},
      {"60 Hz progressive like the current", kHd144, *refreshRational(kHd60), 4},
      {"60 Hz interlaced like the current", hd60Interlaced, *refreshRational(kHd60), 2},
      {"the current mode itself", kHd144, *refreshRational(kHd144), 1},
      {"a rate offered at another size only", kHd144, *refreshRational(kXga75), std::nullopt},
      {"a whole-hertz rate that is not exact", kHd144, {144, 1}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(findRandrMode(modes, c.current, c.rate), c.expected);
  }
}

}  // namespace
}  // namespace app::product
