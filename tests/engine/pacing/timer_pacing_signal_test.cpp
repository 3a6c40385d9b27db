#include "engine/src/pacing/timer_pacing_signal.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "engine/src/pacing/monotonic_clock.h"

namespace engine {
namespace {

TEST(TimerPacingSignal, TicksAreStrictlyIncreasingAndTimedAtTheirDeadline) {
  // 2 kHz keeps the test short; the grid arithmetic is the same at any rate.
  TimerPacingSignal signal(RefreshRate{2'000, 1});
  std::vector<int64_t> ticks;
  int64_t previousDeadlineNs = 0;
  for (int i = 0; i < 20; ++i) {
    const std::optional<int64_t> tick = signal.wait();
    ASSERT_TRUE(tick.has_value());
    // The timestamp is the deadline's, in whole microseconds.
    EXPECT_EQ(*tick, signal.lastDeadlineNs() / 1'000);
    EXPECT_GE(monotonicNowNs(), signal.lastDeadlineNs());
    EXPECT_GT(signal.lastDeadlineNs(), previousDeadlineNs);
    previousDeadlineNs = signal.lastDeadlineNs();
    if (!ticks.empty()) {
      EXPECT_GT(*tick, ticks.back());
    }
    ticks.push_back(*tick);
  }
}

TEST(TimerPacingSignal, DeadlinesStayOnTheGridOfTheRate) {
  TimerPacingSignal signal(RefreshRate{1'000, 1});  // 1 kHz: deadlines 1 ms apart from the origin
  ASSERT_TRUE(signal.wait().has_value());
  const int64_t first = signal.lastDeadlineNs();
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(signal.wait().has_value());
    EXPECT_EQ((signal.lastDeadlineNs() - first) % 1'000'000, 0);
  }
}

// A frame done just before a tick still gets that tick when the waiting thread wakes only after
// it: the grid's next tick after the time the frame was wanted, taken at once.
TEST(TimerPacingSignal, AFrameWantedBeforeATickGetsItHoweverLateTheWaiterAsks) {
  // 10 MHz: ticks 100 ns apart, so by the time the test asks again several have passed.
  TimerPacingSignal signal(RefreshRate{10'000'000, 1});
  ASSERT_TRUE(signal.wait().has_value());
  const int64_t tick = signal.lastDeadlineNs();
  // The tick's time, though the thread got there later.
  EXPECT_EQ(signal.waitAfter(tick + 1), (tick + 100) / 1'000);
  EXPECT_EQ(signal.lastDeadlineNs(), tick + 100);
  // Asked after now, it is the plain wait: the next tick after the time given.
  const int64_t later = monotonicNowNs() + 50'000;
  ASSERT_TRUE(signal.waitAfter(later).has_value());
  EXPECT_GT(signal.lastDeadlineNs(), later);
  EXPECT_LE(signal.lastDeadlineNs(), later + 100);
}

TEST(TimerPacingSignal, InterruptEndsTheCurrentAndEveryLaterWait) {
  TimerPacingSignal signal(RefreshRate{1, 1});  // 1 Hz: a wait that would last up to a second
  auto waiting = std::async(std::launch::async, [&] { return signal.wait(); });
  signal.interrupt();
  EXPECT_EQ(waiting.get(), std::nullopt);
  EXPECT_EQ(signal.wait(), std::nullopt);
}

TEST(TimerPacingSignal, ReportsItsRate) {
  EXPECT_EQ(TimerPacingSignal(RefreshRate{60'000, 1'001}).rate(), (RefreshRate{60'000, 1'001}));
}

TEST(TimerPacingSignal, ANewRateTicksOnItsOwnExactGridFromTheLastTick) {
  // 2 kHz, then 2000000/1001 Hz: a rate no whole number of nanoseconds per period gives, fast
  // enough to keep the test short. Every deadline is then the new origin plus a whole number of
  // exact periods, rounded down once, never a sum of rounded periods.
  constexpr RefreshRate kExact{2'000'000, 1'001};
  TimerPacingSignal signal(RefreshRate{2'000, 1});
  ASSERT_TRUE(signal.wait().has_value());
  const int64_t origin = signal.lastDeadlineNs();
  signal.setRate(kExact);
  EXPECT_EQ(signal.rate(), kExact);
  int64_t previous = origin;
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(signal.wait().has_value());
    const int64_t offset = signal.lastDeadlineNs() - origin;
    // The period index this deadline stands for, and the exact deadline of that index.
    const int64_t index = (offset * kExact.numerator + kExact.denominator * 1'000'000'000 - 1) /
                          (kExact.denominator * 1'000'000'000);
    EXPECT_EQ(offset, index * kExact.denominator * 1'000'000'000 / kExact.numerator)
        << "the new grid starts at the last tick of the old one";
    EXPECT_GT(signal.lastDeadlineNs(), previous);
    previous = signal.lastDeadlineNs();
  }
}

}  // namespace
}  // namespace engine
