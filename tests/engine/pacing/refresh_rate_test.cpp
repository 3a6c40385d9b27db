/*
 * Checks how a display's refresh rate is derived as an exact fraction, and which rate the pacing
 * timer falls back to without one. modeLineRate works from a mode's clock and totals and gives
 * nothing when they make no plausible rate; pacingRate then chooses between such a rate, the
 * reported whole hertz and 60.
 */
#include "engine/src/pacing/refresh_rate.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RefreshRate, AModeLineRateIsItsExactFractionInLowestTerms) {
  struct Case {
    uint64_t dotClock;
    uint32_t hTotal;
    uint32_t vTotal;
    bool interlaced;
    bool doubleScan;
    std::optional<RefreshRate> rate;
    const char* why;
  };
  // The rate is the clock over hTotal * vTotal: 148'500'000 / 2'475'000 = 60. Interlacing doubles
  // it and double scan halves it. 148'351'648 / 2'475'000 shares a factor of 8, hence 18'543'956 /
  // 309'375.
  const Case kCases[] = {
      {148'500'000, 2200, 1125, false, false, RefreshRate{60, 1}, "1080p at 148.5 MHz"},
      {356'400'000, 2200, 1125, false, false, RefreshRate{144, 1}, "1080p at 356.4 MHz"},
      {148'351'648, 2200, 1125, false, false, RefreshRate{18'543'956, 309'375},
       "148.351648 MHz: 59.94006 Hz, which 59.940 only rounds"},
      {148'500'000, 2200, 1125, true, false, RefreshRate{120, 1}, "interlaced: two passes"},
      {148'500'000, 2200, 1125, false, true, RefreshRate{30, 1}, "double-scanned: lines twice"},
      {0, 2200, 1125, false, false, std::nullopt, "a virtual screen's zero clock"},
      {148'500'000, 0, 1125, false, false, std::nullopt, "no horizontal total"},
      {148'500'000, 2200, 0, false, false, std::nullopt, "no vertical total"},
      {100, 2200, 1125, false, false, std::nullopt, "below 1 Hz: no display's rate"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(modeLineRate(c.dotClock, c.hTotal, c.vTotal, c.interlaced, c.doubleScan), c.rate)
        << c.why;
}

TEST(RefreshRate, TheTimerTakesTheExactRateThenTheWholeHertzThen60) {
  struct Case {
    std::optional<RefreshRate> exact;
    int reportedHz;
    RefreshRate rate;
  };
  // A reported 0 or 1 is a placeholder, not a rate; taking 1 literally would pace at one tick a
  // second.
  const Case kCases[] = {
      {RefreshRate{60'000, 1'001}, 60, RefreshRate{60'000, 1'001}},
      {std::nullopt, 144, RefreshRate{144, 1}},
      {std::nullopt, 0, RefreshRate{60, 1}},
      {std::nullopt, 1, RefreshRate{60, 1}},  // Windows' "default rate"
  };
  for (const Case& c : kCases)
    EXPECT_EQ(pacingRate(c.exact, c.reportedHz), c.rate) << c.reportedHz;
}

}  // namespace
}  // namespace engine
