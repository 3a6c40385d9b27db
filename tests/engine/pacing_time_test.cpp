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
    int64_t millihertz;
    int64_t index;
    int64_t offsetNs;
  };
  const Case kCases[] = {
      {60'000, 1, 16'666'666},
      {60'000, 3, 50'000'000},              // three periods land exactly on 50 ms
      {60'000, 60, 1'000'000'000},          // a second of frames is a second, not 999'999'960 ns
      {59'940, 59'940, 1'000'000'000'000},  // 1000 s at 59.94 Hz: no rounded period adds up
      {59'940, 1, 16'683'350},
      {144'000, 144'000, 1'000'000'000'000},
      // A year at 240 Hz: still exact, no overflow.
      {240'000, 7'568'640'000, 31'536'000'000'000'000},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(deadlineNs(1'000, c.index, c.millihertz), 1'000 + c.offsetNs)
        << c.millihertz << " mHz, index " << c.index;
}

TEST(PacingTime, NextDeadlineIsTheFirstOneAfterNowAndNeverRepeats) {
  constexpr int64_t kRate = 60'000;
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

TEST(PacingTime, TimerRateIsTheReportedRateOr60HzWhenUnknown) {
  EXPECT_EQ(pacingMillihertz(144), 144'000);
  EXPECT_EQ(pacingMillihertz(60), 60'000);
  EXPECT_EQ(pacingMillihertz(0), 60'000);
  EXPECT_EQ(pacingMillihertz(-1), 60'000);
}

}  // namespace
}  // namespace engine
