#include "engine/src/pacing/timer_pacing_signal.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "engine/src/pacing/monotonic_clock.h"

namespace engine {
namespace {

TEST(TimerPacingSignal, TicksAreStrictlyIncreasingAndTakenAfterTheirDeadline) {
  // 2 kHz keeps the test short; the grid arithmetic is the same at any rate.
  TimerPacingSignal signal(2'000'000);
  std::vector<int64_t> ticks;
  int64_t previousDeadlineNs = 0;
  for (int i = 0; i < 20; ++i) {
    const std::optional<int64_t> tick = signal.wait();
    ASSERT_TRUE(tick.has_value());
    // The timestamp is read when the sleep ends, so it can't precede the deadline.
    EXPECT_GE(*tick * 1'000, signal.lastDeadlineNs() - 999);
    EXPECT_GT(signal.lastDeadlineNs(), previousDeadlineNs);
    previousDeadlineNs = signal.lastDeadlineNs();
    if (!ticks.empty()) {
      EXPECT_GT(*tick, ticks.back());
    }
    ticks.push_back(*tick);
  }
}

TEST(TimerPacingSignal, DeadlinesStayOnTheGridOfTheRate) {
  TimerPacingSignal signal(1'000'000);  // 1 kHz: deadlines 1 ms apart from the origin
  ASSERT_TRUE(signal.wait().has_value());
  const int64_t first = signal.lastDeadlineNs();
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(signal.wait().has_value());
    EXPECT_EQ((signal.lastDeadlineNs() - first) % 1'000'000, 0);
  }
}

TEST(TimerPacingSignal, InterruptEndsTheCurrentAndEveryLaterWait) {
  TimerPacingSignal signal(1'000);  // 1 Hz: a wait that would last up to a second
  auto waiting = std::async(std::launch::async, [&] { return signal.wait(); });
  signal.interrupt();
  EXPECT_EQ(waiting.get(), std::nullopt);
  EXPECT_EQ(signal.wait(), std::nullopt);
}

TEST(TimerPacingSignal, ReportsItsRate) {
  EXPECT_EQ(TimerPacingSignal(59'940).millihertz(), 59'940);
}

TEST(TimerPacingSignal, ANewRateTicksOnItsOwnGridFromTheLastTick) {
  TimerPacingSignal signal(2'000'000);  // 2 kHz, then 1 kHz: the test stays short
  ASSERT_TRUE(signal.wait().has_value());
  const int64_t lastOld = signal.lastDeadlineNs();
  signal.setMillihertz(1'000'000);
  EXPECT_EQ(signal.millihertz(), 1'000'000);
  ASSERT_TRUE(signal.wait().has_value());
  const int64_t first = signal.lastDeadlineNs();
  EXPECT_EQ((first - lastOld) % 1'000'000, 0) << "the new grid starts at the last tick";
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(signal.wait().has_value());
    EXPECT_EQ((signal.lastDeadlineNs() - first) % 1'000'000, 0);
  }
}

}  // namespace
}  // namespace engine
