#include "app/product/logic/fps_meter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <utility>
#include <vector>

namespace app::product {
namespace {

// Feeds frames `intervalUs` apart from `startUs` until `untilUs` (inclusive).
void feed(FpsMeter& meter, std::int64_t startUs, std::int64_t intervalUs, std::int64_t untilUs) {
  // The first call joins on to whatever the meter saw last, so consecutive feeds must start one
  // interval later to avoid an odd sample.
  for (std::int64_t t = startUs; t <= untilUs; t += intervalUs)
    meter.addFrame(t);
}

TEST(FpsMeter, EmptyMeterReportsNothing) {
  FpsMeter meter;
  EXPECT_EQ(meter.fpsAt(0), 0);
  EXPECT_FALSE(meter.avgFrameMsAt(0));
  EXPECT_FALSE(meter.worstFrameMs());
}

TEST(FpsMeter, FirstFrameYieldsNoSampleSecondYieldsItsInterval) {
  FpsMeter meter;
  meter.addFrame(1'000);
  EXPECT_TRUE(meter.samples().empty());
  EXPECT_EQ(meter.lastTimestampUs(), 1'000);
  meter.addFrame(17'667);
  ASSERT_EQ(meter.samples().size(), 1u);
  EXPECT_EQ(meter.samples()[0], (FrameSample{17'667, 16'667}));
  EXPECT_EQ(meter.fpsAt(17'667), 1);
  EXPECT_DOUBLE_EQ(*meter.avgFrameMsAt(17'667), 16.667);
  EXPECT_DOUBLE_EQ(*meter.worstFrameMs(), 16.667);
}

// Frames per second are the frames of the last second: those most of whose interval lies in
// it. Counting the frames that ended in a closed second would read a steady 50 Hz as 51 whenever
// the oldest lands on the bound, and jitter would flip the count between the two; within a
// quarter of a period each way it holds.
TEST(FpsMeter, ASteadyRateReadsItsFramesThroughJitter) {
  struct Case {
    const char* name;
    std::int64_t intervalUs;
    std::int64_t jitterUs;  // each frame early or late by up to this much
    int expected;
  };
  const Case kCases[] = {
      {"50 Hz exactly", 20'000, 0, 50},
      {"50 Hz, 4 ms of jitter", 20'000, 4'000, 50},
      {"60 Hz, a microsecond fast", 16'666, 0, 60},
      {"60 Hz, a microsecond slow", 16'667, 0, 60},
      {"60 Hz, 3 ms of jitter", 16'667, 3'000, 60},
      {"144 Hz, 1 ms of jitter", 6'944, 1'000, 144},
  };
  for (const Case& c : kCases) {
    FpsMeter meter;
    std::uint32_t seed = 12345;
    int lowest = 1'000;
    int highest = 0;
    for (int k = 0; k <= 600; ++k) {
      seed = seed * 1'103'515'245u + 12'345u;
      const auto jitter =
          c.jitterUs == 0
              ? 0
              : static_cast<std::int64_t>(seed >> 8) % (2 * c.jitterUs + 1) - c.jitterUs;
      const std::int64_t t = k * c.intervalUs + jitter;
      meter.addFrame(t);
      if (t > 1'500'000) {
        lowest = std::min(lowest, meter.fpsAt(t));
        highest = std::max(highest, meter.fpsAt(t));
      }
    }
    EXPECT_EQ(lowest, c.expected) << c.name;
    EXPECT_EQ(highest, c.expected) << c.name;
  }
}

TEST(FpsMeter, ExactSixtyHertzReadsSixtyAndAStallTheNewestFrameOnly) {
  // Paced on the exact period, the frame times round to the microsecond and the sixtieth frame
  // back is exactly one second old.
  FpsMeter exact;
  for (int k = 0; k <= 180; ++k)
    exact.addFrame((k * 1'000'000 + 30) / 60);
  EXPECT_EQ(exact.fpsAt(*exact.lastTimestampUs()), 60);
  exact.addFrame(*exact.lastTimestampUs() + 2'000'000);
  EXPECT_EQ(exact.fpsAt(*exact.lastTimestampUs()), 1) << "one frame came in the last second";
  EXPECT_DOUBLE_EQ(*exact.avgFrameMsAt(*exact.lastTimestampUs()), 2'000.0);
}

TEST(FpsMeter, KeepsSampleExactlyThreeSecondsOldAndDropsOlder) {
  FpsMeter meter;
  meter.addFrame(0);
  meter.addFrame(100);  // sample at 100
  meter.addFrame(3'000'100);
  ASSERT_EQ(meter.samples().size(), 2u);
  EXPECT_EQ(meter.samples().front().timestampUs, 100);
  // The sample at 100 is now 3,000,001 µs old and goes, leaving those at 3,000,100 and 3,000,101.
  meter.addFrame(3'000'101);
  ASSERT_EQ(meter.samples().size(), 2u);
  EXPECT_EQ(meter.samples().front().timestampUs, 3'000'100);
}

TEST(FpsMeter, EverySampleWithinWindowAndInOrderAfterEachFrame) {
  FpsMeter meter;
  std::int64_t t = 0;
  for (int i = 0; i < 2'000; ++i) {
    // Steps range from 1,000 to 40,999 µs and are never zero, which the strict ordering check
    // below relies on.
    t += 1'000 + (i * 7919) % 40'000;  // irregular intervals
    meter.addFrame(t);
    for (std::size_t k = 0; k < meter.samples().size(); ++k) {
      ASSERT_LE(t - meter.samples()[k].timestampUs, 3'000'000);
      if (k > 0) {
        ASSERT_LT(meter.samples()[k - 1].timestampUs, meter.samples()[k].timestampUs);
      }
    }
  }
}

TEST(FpsMeter, LongFrameStaysWorstForThreeSecondsButLeavesAverageAfterOne) {
  FpsMeter meter;
  feed(meter, 0, 10'000, 1'000'000);
  meter.addFrame(1'100'000);  // one 100 ms frame
  feed(meter, 1'110'000, 10'000, 2'100'000);
  // Exactly one second old: no longer part of the average.
  EXPECT_DOUBLE_EQ(*meter.avgFrameMsAt(2'100'000), 10.0);
  meter.addFrame(2'110'000);
  EXPECT_DOUBLE_EQ(*meter.worstFrameMs(), 100.0);
  EXPECT_DOUBLE_EQ(*meter.avgFrameMsAt(2'110'000), 10.0);
  feed(meter, 2'120'000, 10'000, 4'100'000);
  EXPECT_DOUBLE_EQ(*meter.worstFrameMs(), 100.0);  // exactly 3 s old: still in the window
  meter.addFrame(4'110'000);
  EXPECT_DOUBLE_EQ(*meter.worstFrameMs(), 10.0);
  EXPECT_EQ(meter.fpsAt(4'110'000), 100);
}

// 50 Hz with one 100 ms interval of the tool's own ending at 1.6 s: cut out of the timeline, it
// moves the one-second bound back by its length, so the count is a steady 50 Hz's 50 (without the
// cut, five frames fewer).
TEST(FpsMeter, TheToolsOwnIntervalIsCutOutOfTheSecond) {
  struct Case {
    std::int64_t lastFrameUs;
    std::int64_t nowUs;
    int fps;
    const char* why;
  };
  const Case kCases[] = {
      {2'100'000, 2'100'000, 50, "the cut within the second: 25 frames before it count"},
      {3'000'000, 3'000'000, 50, "the cut more than a second behind: as steady"},
  };
  for (const Case& c : kCases) {
    FpsMeter meter;
    feed(meter, 0, 20'000, 1'500'000);
    meter.addFrame(1'600'000, true);
    feed(meter, 1'620'000, 20'000, c.lastFrameUs);
    EXPECT_EQ(meter.fpsAt(c.nowUs), c.fps) << c.why;
    EXPECT_DOUBLE_EQ(*meter.avgFrameMsAt(c.nowUs), 20.0) << c.why;
    EXPECT_DOUBLE_EQ(*meter.worstFrameMs(), 20.0) << c.why;
    // Late, as the window saw it, and counted as the tool's.
    EXPECT_EQ(meter.lateFrames(), 1) << c.why;
    EXPECT_EQ(meter.ownLateFrames(), 1) << c.why;
  }
}

// 60 Hz frames, with some intervals replaced; fed as they begin, or as the display showed them
// with its count of refreshes.
TEST(FpsMeter, LateFramesOfTheToolsOwnAreCountedApartAmongAllLateOnes) {
  struct Special {
    int index;
    std::int64_t intervalUs;
    std::uint32_t refreshes;  // for a shown frame: 0 when the display did not say
    bool own;
  };
  struct Case {
    const char* why;
    bool shown;
    std::vector<Special> special;
    int late;
    int own;
  };
  const Case kCases[] = {
      {"an own interval of one refresh is not late", false, {{100, 16'667, 0, true}}, 0, 0},
      {"an own interval of three refreshes", false, {{100, 50'000, 0, true}}, 1, 1},
      {"one of the display's, one of the tool's",
       false,
       {{50, 33'333, 0, false}, {100, 40'000, 0, true}},
       2,
       1},
      {"shown: an own frame three refreshes after the one before",
       true,
       {{100, 50'000, 3, true}},
       2,
       2},
      {"shown: the display's and the tool's missed refresh",
       true,
       {{50, 33'333, 2, false}, {100, 33'333, 2, true}},
       2,
       1},
      {"shown, not counted: the own interval decides", true, {{100, 50'000, 0, true}}, 1, 1},
      {"shown on its refresh, though own and slow to arrive", true, {{100, 30'000, 1, true}}, 0, 0},
  };
  for (const Case& c : kCases) {
    FpsMeter meter;
    meter.setRefreshRate(60);
    std::int64_t now = 1'000'000;
    meter.addFrame(now);
    for (int i = 0; i < 150; ++i) {  // all within the three-second window
      Special frame{i, 16'667, 1, false};
      for (const Special& s : c.special)
        if (s.index == i)
          frame = s;
      now += frame.intervalUs;
      if (c.shown)
        meter.addShownFrame(now, frame.refreshes, frame.own);
      else
        meter.addFrame(now, frame.own);
    }
    EXPECT_EQ(meter.lateFrames(), c.late) << c.why;
    EXPECT_EQ(meter.ownLateFrames(), c.own) << c.why;
    // The display's figures leave the tool's own out whatever its count.
    EXPECT_DOUBLE_EQ(*meter.worstFrameMs(), c.late > c.own ? 33.333 : 16.667) << c.why;
  }
}

TEST(FpsMeter, ResetForgetsSamplesAndPreviousTimestamp) {
  FpsMeter meter;
  feed(meter, 0, 10'000, 500'000);
  meter.reset();
  EXPECT_TRUE(meter.samples().empty());
  EXPECT_FALSE(meter.lastTimestampUs());
  // Had the previous timestamp survived the reset, this frame would record a false 100 ms
  // interval.
  meter.addFrame(600'000);
  EXPECT_TRUE(meter.samples().empty());
  EXPECT_FALSE(meter.worstFrameMs());
  meter.addFrame(610'000);
  EXPECT_EQ(meter.fpsAt(610'000), 1);
}

TEST(FpsMeter, TimestampGoingBackwardsStartsANewStream) {
  FpsMeter meter;
  feed(meter, 1'000'000, 10'000, 2'000'000);
  // Old samples would lie in the future of the new clock, so they are all dropped and this frame
  // only sets a new starting point.
  meter.addFrame(50'000);  // clock restarted
  EXPECT_TRUE(meter.samples().empty());
  EXPECT_EQ(meter.lastTimestampUs(), 50'000);
  meter.addFrame(60'000);
  ASSERT_EQ(meter.samples().size(), 1u);
  EXPECT_EQ(meter.samples()[0].intervalUs, 10'000);
  EXPECT_EQ(meter.fpsAt(60'000), 1);
}

TEST(FpsMeter, AverageIsExactMeanOfIntegerIntervals) {
  FpsMeter meter;
  // Four timestamps give three intervals. Cutting the mean to whole microseconds would yield
  // 16.666 and fail the comparison.
  for (std::int64_t t : {0, 16'000, 33'000, 50'000})
    meter.addFrame(t);
  // (16000 + 17000 + 17000) / 3 / 1000
  EXPECT_DOUBLE_EQ(*meter.avgFrameMsAt(50'000), 50'000.0 / 3.0 / 1000.0);
}

// A stream of `frames` intervals of `period` µs with the given ones replaced, fed to a meter
// that knows the display's rate (0: it does not).
struct LateCase {
  const char* name;
  double refreshHz;
  std::int64_t periodUs;
  std::vector<std::pair<int, std::int64_t>> replaced;  // frame index, its interval
  int late;
};

int lateFramesOf(const LateCase& c, int frames = 400) {
  FpsMeter meter;
  meter.setRefreshRate(c.refreshHz);
  std::int64_t now = 1'000'000;
  meter.addFrame(now);
  for (int i = 0; i < frames; ++i) {
    std::int64_t interval = c.periodUs;
    for (const auto& [index, value] : c.replaced)
      if (index == i)
        interval = value;
    now += interval;
    meter.addFrame(now);
  }
  return meter.lateFrames();
}

TEST(FpsMeter, CountsFramesLongerThanOneAndAHalfRefreshes) {
  const LateCase kCases[] = {
      {"60 Hz, steady", 60, 16'667, {}, 0},
      {"60 Hz, one dropped frame", 60, 16'667, {{200, 33'333}}, 1},
      {"60 Hz, two dropped in a row: one late interval", 60, 16'667, {{200, 50'000}}, 1},
      {"60 Hz, two drops apart", 60, 16'667, {{100, 33'333}, {300, 33'334}}, 2},
      {"50 Hz, exactly 1.5 x is on time", 50, 20'000, {{150, 30'000}}, 0},
      {"50 Hz, just over 1.5 x is late", 50, 20'000, {{150, 30'001}}, 1},
      {"143.856 Hz, one dropped", 143.856, 6'951, {{250, 13'903}}, 1},
      {"143.856 Hz, jitter under 1.5 x", 143.856, 6'951, {{250, 10'000}, {251, 3'902}}, 0},
      {"240 Hz, one dropped", 240, 4'167, {{300, 8'333}}, 1},
      {"360 Hz, two dropped", 360, 2'778, {{50, 5'556}, {350, 5'556}}, 2},
      // A 30 FPS stream on a 60 Hz display misses every other refresh: every frame is late.
      {"half rate on 60 Hz", 60, 33'333, {}, 400},
      // Without a rate the median of the last second decides: the same stream is on time.
      {"half rate, rate unknown", 0, 33'333, {}, 0},
      {"rate unknown, one stall", 0, 16'667, {{200, 50'000}}, 1},
      {"rate unknown, exactly 1.5 x the median", 0, 20'000, {{150, 30'000}}, 0},
      // A display that reports 0 or 1 Hz (a virtual screen) gives no rate either.
      {"1 Hz reported counts as unknown", 1, 16'667, {{200, 33'333}}, 1},
  };
  for (const LateCase& c : kCases)
    EXPECT_EQ(lateFramesOf(c), c.late) << c.name;
}

TEST(FpsMeter, FirstIntervalWithoutAMedianIsNeverLate) {
  FpsMeter meter;
  meter.addFrame(0);
  meter.addFrame(100'000);  // nothing came before to judge it by
  EXPECT_EQ(meter.lateFrames(), 0);
  EXPECT_EQ(meter.expectedIntervalUs(), 100'000);
  meter.addFrame(300'000);  // twice the one before
  EXPECT_EQ(meter.lateFrames(), 1);
}

TEST(FpsMeter, ResetStartsTheLateCountAgainAndAKnownRateStays) {
  FpsMeter meter;
  meter.setRefreshRate(60);
  meter.addFrame(0);
  meter.addFrame(40'000);
  meter.addFrame(80'000, true);
  ASSERT_EQ(meter.lateFrames(), 2);
  ASSERT_EQ(meter.ownLateFrames(), 1);
  meter.reset();
  EXPECT_EQ(meter.lateFrames(), 0);
  EXPECT_EQ(meter.ownLateFrames(), 0);
  EXPECT_NEAR(*meter.expectedIntervalUs(), 16'666.67, 0.01);
  meter.addFrame(1'000'000);
  meter.addFrame(1'040'000);
  EXPECT_EQ(meter.lateFrames(), 1);
}

TEST(FpsMeter, MedianOfTheLastSecondIsTheExpectedIntervalWhileNoRateIsKnown) {
  FpsMeter meter;
  std::int64_t now = 0;
  meter.addFrame(now);
  // An old slow second, then a fast one: only the last second counts.
  for (int i = 0; i < 30; ++i)
    meter.addFrame(now += 33'333);
  for (int i = 0; i < 120; ++i)
    meter.addFrame(now += 8'333);
  EXPECT_EQ(meter.expectedIntervalUs(), 8'333);
  meter.setRefreshRate(144);
  EXPECT_NEAR(*meter.expectedIntervalUs(), 6'944.44, 0.01);
  meter.setRefreshRate(0);
  EXPECT_EQ(meter.expectedIntervalUs(), 8'333);
}

TEST(FpsMeter, ADisplayTimedFrameCountsEachRefreshThatShowedNoNewFrame) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> refreshes;  // per frame after the first
    int late;
  };
  const Case kCases[] = {
      {"every refresh a new frame", {1, 1, 1, 1}, 0},
      {"one refresh without a frame", {1, 2, 1}, 1},
      {"two in a row without", {1, 3, 1}, 2},
      {"two apart", {2, 1, 1, 2}, 2},
  };
  for (const Case& c : kCases) {
    FpsMeter meter;
    meter.setRefreshRate(143.856);
    std::int64_t shown = 1'000'000;
    meter.addShownFrame(shown, 1);
    for (const std::uint32_t r : c.refreshes)
      meter.addShownFrame(shown += static_cast<std::int64_t>(r) * 6'951, r);
    EXPECT_EQ(meter.lateFrames(), c.late) << c.name;
    EXPECT_EQ(meter.samples().size(), c.refreshes.size()) << c.name;
  }
}

TEST(FpsMeter, ADisplayTimedFrameWithoutARefreshCountIsJudgedByItsInterval) {
  FpsMeter meter;
  meter.setRefreshRate(60);
  meter.addShownFrame(0, 0);
  meter.addShownFrame(16'667, 0);
  meter.addShownFrame(50'000, 0);  // two refreshes long, one late interval
  EXPECT_EQ(meter.lateFrames(), 1);
  // The display's word outweighs the interval: a late-looking gap on one refresh is on time.
  meter.addShownFrame(80'000, 1);
  EXPECT_EQ(meter.lateFrames(), 1);
}

}  // namespace
}  // namespace app::product
