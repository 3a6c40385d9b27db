/*
 * Drives a rate sweep with a fake switcher and a clock the test advances by hand, so no display is
 * changed and no time is waited. For each rate the sweep switches, lets the display settle, asks
 * for the meter to be restarted, measures, then asks for a reading, which the caller must hand
 * back through take(). The tests check this order, the restore at the end of a run however it
 * ends, and which rate is named best. The last test covers how a reading is made from a meter.
 */
#include "app/product/logic/rate_sweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/product/logic/fake_rate_switcher.h"

namespace app::product {
namespace {

using testing::FakeSwitcher;

constexpr std::uint64_t kWindow = 7;
constexpr RefreshRational k60{60, 1};
constexpr RefreshRational k120{120, 1};
constexpr RefreshRational k144{144, 1};
constexpr RefreshRational k165{165, 1};

// A reading that counts in a rate's favour: a narrow margin, no late frames and the verdict that
// the display delivers the rate.
RateReading holds(double hz) {
  return {RateEstimate{hz, 0.001}, 0, {VerdictKind::delivers}};
}

// Runs the sweep frame by frame at 100 Hz of the caller's clock, handing over `readings` in
// turn when asked, and says what the meter was told.
std::vector<std::string> run(RateSweep& sweep, std::int64_t& nowUs,
                             const std::vector<RateReading>& readings) {
  std::vector<std::string> told;
  // Readings are used up only by rates that are measured, so a refused rate needs none. One
  // request too many makes at() throw and fails the test.
  std::size_t next = 0;
  while (sweep.running()) {
    // One step is 10 ms, so the numbers in the told strings are hundredths of a second: 150 is 1.5
    // s. The clock is the caller's, which can go on using it after the run.
    nowUs += 10'000;
    switch (sweep.advance(nowUs)) {
      case RateSweep::Step::none:
        break;
      case RateSweep::Step::restartMeter:
        told.push_back("restart at " + std::to_string(nowUs / 10'000));
        break;
      case RateSweep::Step::readMeter:
        told.push_back("read at " + std::to_string(nowUs / 10'000));
        // The next rate starts settling from the time given here: a read at 650 is followed by a
        // restart at 800.
        sweep.take(readings.at(next++), nowUs);
        break;
    }
  }
  return told;
}

TEST(RateSweep, SettlesMeasuresEachRateInTurnAndEndsOnTheRateItStartedFrom) {
  FakeSwitcher switcher;
  std::int64_t now = 0;
  RateSweep sweep(switcher, kWindow, k144, {k60, k120, k144}, now);
  const RateReading dropping{RateEstimate{119.2, 0.02}, 37, {VerdictKind::differs}};
  const auto told = run(sweep, now, {holds(60), dropping, holds(144)});

  // 1.5 s to settle, 5 s measured, per rate.
  EXPECT_EQ(told, (std::vector<std::string>{"restart at 150", "read at 650", "restart at 800",
                                            "read at 1300", "restart at 1450", "read at 1950"}));
  EXPECT_EQ(sweep.phase(), RateSweep::Phase::finished);
  // The restore comes even though the last rate measured is also the one the sweep started from.
  EXPECT_EQ(switcher.calls,
            (std::vector<std::string>{"switch 60", "switch 120", "switch 144", "restore"}));
  ASSERT_EQ(sweep.rows().size(), 3u);
  EXPECT_EQ(sweep.rows()[1].reading, dropping);
  EXPECT_EQ(sweep.best(), 2u) << "144 Hz holds and is the highest that does";
  EXPECT_DOUBLE_EQ(sweep.progress(now), 1);
}

TEST(RateSweep, ARateTheSystemRefusesIsARowWithoutFiguresAndTheRunGoesOn) {
  FakeSwitcher switcher;
  switcher.resultFor[165] = RateSwitchResult::refused;
  std::int64_t now = 0;
  RateSweep sweep(switcher, kWindow, k60, {k60, k120, k165}, now);
  // Two readings for three rates: the refused 165 Hz is never measured and asks for none.
  run(sweep, now, {holds(60), holds(120)});
  ASSERT_EQ(sweep.rows().size(), 3u);
  EXPECT_TRUE(sweep.rows()[0].switched) << "the rate it already ran is measured too";
  EXPECT_FALSE(sweep.rows()[2].switched);
  EXPECT_EQ(sweep.best(), 1u);
  EXPECT_EQ(switcher.calls.back(), "restore");
}

TEST(RateSweep, CancelReturnsAtOnceAndSoDoesItsEnd) {
  // The second pass skips cancel() and leaves the return to the sweep's destructor at the end of
  // the inner block.
  for (const bool cancelled : {true, false}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "window closed");
    FakeSwitcher switcher;
    {
      RateSweep sweep(switcher, kWindow, k144, {k60, k120, k144}, 0);
      EXPECT_EQ(sweep.advance(2'000'000), RateSweep::Step::restartMeter);
      // Measuring starts when the settling is seen to end.
      EXPECT_NEAR(sweep.progress(2'000'000), 1.5 / 6.5 / 3, 1e-9);
      // Settling counts as its nominal 1.5 s though it was seen to end at 2 s. One second later
      // 2.5 of the 6.5 s of the first of three rates are done, about 0.128 of the run.
      EXPECT_NEAR(sweep.progress(3'000'000), 2.5 / 6.5 / 3, 1e-9);
      if (cancelled) {
        sweep.cancel();
        EXPECT_EQ(sweep.phase(), RateSweep::Phase::cancelled);
        EXPECT_EQ(sweep.advance(9'000'000), RateSweep::Step::none);
      }
    }
    // Exactly one restore in both passes: after cancel() the destructor must not ask for a second
    // one.
    EXPECT_EQ(switcher.calls, (std::vector<std::string>{"switch 60", "restore"}));
  }
}

TEST(RateSweep, AMonitorThatGoesEndsTheRun) {
  FakeSwitcher switcher;
  switcher.resultFor[120] = RateSwitchResult::monitorGone;
  std::int64_t now = 0;
  RateSweep sweep(switcher, kWindow, k144, {k60, k120, k144}, now);
  run(sweep, now, {holds(60)});
  EXPECT_EQ(sweep.phase(), RateSweep::Phase::cancelled);
  EXPECT_TRUE(sweep.monitorGone());
  // 144 Hz is not tried once the monitor is gone, but the switcher is still told to restore.
  EXPECT_EQ(switcher.calls, (std::vector<std::string>{"switch 60", "switch 120", "restore"}));
}

TEST(RateSweep, NoRateThatHoldsHasNoBest) {
  FakeSwitcher switcher;
  std::int64_t now = 0;
  RateSweep sweep(switcher, kWindow, k60, {k60, k120}, now);
  // Each reading fails on one point only: this one has no late frames but a timer's verdict, the
  // next has the right verdict but two late frames.
  const RateReading timer{RateEstimate{60, 0.001}, 0, {VerdictKind::timer}};
  const RateReading late{RateEstimate{120, 0.001}, 2, {VerdictKind::delivers}};
  run(sweep, now, {timer, late});
  EXPECT_EQ(sweep.best(), std::nullopt);
}

// A rate is judged by what the display did: a late frame of the tool's own (a resize, a rebuild)
// is not held against it.
TEST(RateSweep, AReadingCountsOnlyTheDisplaysLateFrames) {
  FpsMeter meter;
  meter.setRefreshRate(100);
  std::int64_t t = 0;
  for (int i = 0; i < 50; ++i)
    meter.addFrame(t += 10'000);
  meter.addFrame(t += 40'000, true);  // the tool's own
  meter.addFrame(t += 40'000);        // the display's
  for (int i = 0; i < 50; ++i)
    meter.addFrame(t += 10'000);
  // The meter itself counts both 40 ms gaps against its 10 ms period. Leaving out the tool's own
  // is the work of readingOf.
  ASSERT_EQ(meter.lateFrames(), 2);
  const RateEstimate estimate{100, 0.001};
  const RateReading reading = readingOf(estimate, meter, {100, 1}, TimingSource::timer);
  EXPECT_EQ(reading.lateFrames, 1);
  EXPECT_EQ(reading.estimate, estimate);
  EXPECT_EQ(reading.verdict, judgeRate(estimate, 100, TimingSource::timer));
}

}  // namespace
}  // namespace app::product
