/*
 * Checks the conversion of compositor readings and counter values into wakes, each holding a time
 * in microseconds and the number of refreshes since the previous one. Input that shows no progress
 * has to give no wake at all. The last test covers the arithmetic underneath, from raw counts to
 * microseconds.
 */
#include "engine/src/pacing/compositor_timing.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/src/pacing/pacing_time.h"

namespace engine {
namespace {

TEST(CompositorTimingTest, ANewBlankIsToldWithTheRefreshesTheCompositorCounted) {
  struct Case {
    const char* what;
    CompositorReading before, now;
    std::optional<VblankWake> wake;
  };
  // Ten counts make a microsecond, and the division truncates: 50,166,667 counts become 5,016,666.
  // The refreshes are the difference of the counters, so 100 to 102 gives 2. Either a counter that
  // stands still or a time that runs back is enough to give no wake.
  const int64_t qpc = 10'000'000;
  const std::vector<Case> cases = {
      {"the next refresh",
       {100, 50'000'000, 166'667},
       {101, 50'166'667, 166'667},
       VblankWake{5'016'666, 1}},
      {"two refreshes on",
       {100, 50'000'000, 166'667},
       {102, 50'333'334, 166'667},
       VblankWake{5'033'333, 2}},
      {"nothing new yet", {100, 50'000'000, 166'667}, {100, 50'000'000, 166'667}, std::nullopt},
      {"a blank that counts no refresh (Wine)",
       {0, 50'000'000, 166'666},
       {0, 50'166'666, 166'666},
       std::nullopt},
      {"time running back", {100, 50'000'000, 166'667}, {101, 49'000'000, 166'667}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<VblankWake> wake = compositorWake(c.before, c.now, qpc);
    ASSERT_EQ(wake.has_value(), c.wake.has_value());
    if (wake) {
      EXPECT_EQ(wake->timeUs, c.wake->timeUs);
      EXPECT_EQ(wake->refreshes, c.wake->refreshes);
    }
  }
}

TEST(CompositorTimingTest, AStreamCounterWaitTellsTheRefreshesSinceTheOneBefore) {
  // Without an earlier value there is still a wake, but it reports 0 refreshes.
  const std::optional<VblankWake> first = counterWake(std::nullopt, 7'000, 5'000'000);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->refreshes, 0u) << "nothing to count from";
  const std::optional<VblankWake> next = counterWake(7'000, 7'003, 5'050'000);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->timeUs, 5'050'000);
  EXPECT_EQ(next->refreshes, 3u);
  EXPECT_FALSE(counterWake(7'003, 7'003, 5'050'100)) << "back at once, no new refresh";
  EXPECT_FALSE(counterWake(7'003, 12, 5'060'000)) << "a counter that ran back";
  EXPECT_FALSE(counterWake(7'003, 7'004, 0)) << "no time given";
}

TEST(CompositorTimingTest, CounterReadingsBecomeMicrosecondsWithoutDriftAtAnyUptime) {
  // Counter rates seen on real systems; a year of uptime must still land on the exact
  // microsecond, truncated, with no error growing with the count.
  for (const int64_t rate : {int64_t{10'000'000}, int64_t{3'579'545}, int64_t{2'531'250}}) {
    SCOPED_TRACE(rate);
    for (const int64_t seconds : {int64_t{1}, int64_t{86'400}, int64_t{31'536'000}}) {
      // A third of a second is added so that the result is not a whole number of microseconds and
      // the truncation is tested.
      const int64_t counts = seconds * rate + rate / 3;
      // At 10,000,000 counts a second, a year is about 3.15e14 counts. Multiplied by 1,000,000
      // that no longer fits 64 bits, so the reference value needs the wider type.
      const PacingWide exact = static_cast<PacingWide>(counts) * 1'000'000 / rate;
      EXPECT_EQ(countsTo(counts, rate, 1'000'000), static_cast<int64_t>(exact));
    }
  }
  // The next reading is planned one period after the last plus a twentieth of a period: 166,660 /
  // 20 = 8,333.
  EXPECT_EQ(nextReadingCounts(CompositorReading{5, 1'000'000, 166'660}),
            1'000'000 + 166'660 + 8'333);
}

}  // namespace
}  // namespace engine
