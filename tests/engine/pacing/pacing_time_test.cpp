#include "engine/src/pacing/pacing_time.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PacingTime, MicrosecondsTruncateEachReadingWithoutDrift) {
  struct Case {
    int64_t seconds;
    int64_t nanoseconds;
    int64_t micros;
  };
  const Case kCases[] = {
      {0, 0, 0},
      {0, 999, 0},
      {0, 1'000, 1},
      {1, 999'999'999, 1'999'999},
      // Days of uptime: the integer path keeps every microsecond.
      {864'000, 123'456'789, 864'000'123'456},
      {9'000'000'000, 1'999, 9'000'000'000'000'001},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(microsecondsFrom(c.seconds, c.nanoseconds), c.micros) << c.seconds;
}

TEST(PacingTime, DeadlinesAreExactMultiplesOfTheTruePeriod) {
  struct Case {
    RefreshRate rate;
    int64_t index;
    int64_t offsetNs;
  };
  const Case kCases[] = {
      {{60, 1}, 1, 16'666'666},
      {{60, 1}, 3, 50'000'000},      // three periods land exactly on 50 ms
      {{60, 1}, 60, 1'000'000'000},  // a second of frames is a second, not 999'999'960 ns
      {{2997, 50}, 59'940, 1'000'000'000'000},  // 1000 s at 59.94 Hz: no rounded period adds up
      {{2997, 50}, 1, 16'683'350},
      // Video's 60000/1001 Hz, which no whole number of millihertz is: 60000 periods last
      // exactly 1001 s, where 59.940 Hz would be 60 ms off.
      {{60'000, 1'001}, 60'000, 1'001'000'000'000},
      {{60'000, 1'001}, 1, 16'683'333},
      // A 1920 x 1080 mode at 356.4 MHz over 2200 x 1125: exactly 144 Hz.
      {{144, 1}, 144'000, 1'000'000'000'000},
      // A year at 240 Hz: still exact, no overflow.
      {{240, 1}, 7'568'640'000, 31'536'000'000'000'000},
      // Ten weeks at an odd fraction near 165 Hz: the split keeps the product in range.
      {{1'000'000'007, 6'060'606}, 1'000'000'007, 6'060'606'000'000'000},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(deadlineNs(1'000, c.index, c.rate), 1'000 + c.offsetNs)
        << c.rate.numerator << "/" << c.rate.denominator << " Hz, index " << c.index;
}

TEST(PacingTime, NextDeadlineIsTheFirstOneAfterNowAndNeverRepeats) {
  constexpr RefreshRate kRate{60, 1};
  struct Case {
    int64_t after;
    int64_t nowNs;
    int64_t expected;
  };
  const Case kCases[] = {
      {0, 0, 1},                        // on time: the next period
      {0, 16'666'665, 1},               // just before the first deadline
      {0, 16'666'666, 2},               // exactly on it: that tick has passed
      {5, 0, 6},                        // never goes back, even if the clock reads earlier
      {0, 1'000'000'000, 61},           // a second late: skips, does not replay 60 ticks
      {0, 3'600'000'000'000, 216'001},  // an hour suspended
  };
  for (const Case& c : kCases) {
    const int64_t index = nextDeadlineIndex(0, c.after, c.nowNs, kRate);
    EXPECT_EQ(index, c.expected) << c.nowNs;
    EXPECT_GT(deadlineNs(0, index, kRate), c.nowNs);
  }
}

}  // namespace
}  // namespace engine
