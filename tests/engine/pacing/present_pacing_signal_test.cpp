/*
 * Checks that a present's end time is handed out once as the next signal, and that waits without
 * one go to the idle signal passed in at construction. The fake idle signal records its waits, so
 * the tests can tell which of the two answered.
 */
#include "engine/src/pacing/present_pacing_signal.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/support/fake_pacing_signal.h"

namespace engine {
namespace {

using testing::FakePacingSignal;

TEST(PresentPacingSignal, TheEndOfAPresentIsTheNextSignal) {
  FakePacingSignal idle;
  PresentPacingSignal signal(idle);
  signal.presented(16'700);
  EXPECT_EQ(signal.wait(), 16'700);
  EXPECT_EQ(idle.waits(), 0);
}

TEST(PresentPacingSignal, WithoutAPresentTheIdleSignalStandsIn) {
  FakePacingSignal idle;
  PresentPacingSignal signal(idle);
  signal.presented(100);
  ASSERT_EQ(signal.wait(), 100);
  // The present was used up: the next wait must not hand out the same time again.
  idle.fireWhenWaiting(0, 200);
  EXPECT_EQ(signal.wait(), 200);
}

TEST(PresentPacingSignal, TheIdleSignalHearsSinceWhenTheFrameWasWanted) {
  FakePacingSignal idle;
  PresentPacingSignal signal(idle);
  idle.fireWhenWaiting(0, 300);
  EXPECT_EQ(signal.waitAfter(250'000), 300);
  EXPECT_EQ(idle.wantedSince(), (std::vector<int64_t>{250'000}));
}

TEST(PresentPacingSignal, InterruptReachesTheIdleSignal) {
  FakePacingSignal idle;
  PresentPacingSignal signal(idle);
  signal.interrupt();
  // Both waits end without a time. The second asks the fake directly, which shows that the
  // interrupt was passed on.
  EXPECT_EQ(signal.wait(), std::nullopt);
  EXPECT_EQ(idle.wait(), std::nullopt);
}

}  // namespace
}  // namespace engine
