/*
 * Drives RateTrial with a fake switcher and with times handed in as numbers, so no test waits. A
 * trial starts with a successful switch, counts down while it runs, and ends by being kept, given
 * back, expired or destroyed. The fake's list of calls shows what reached the switcher, and its
 * settable results play a refused switch or a refused keep.
 */
#include "app/product/logic/rate_trial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/product/logic/fake_rate_switcher.h"

namespace app::product {
namespace {

using testing::FakeSwitcher;

constexpr std::uint64_t kWindow = 7;
constexpr RefreshRational k144{144, 1};
constexpr RefreshRational k120{120, 1};
constexpr RefreshRational k60{60, 1};
// Times are in microseconds, so this is one second.
constexpr std::int64_t kSecond = 1'000'000;

TEST(RateTrial, CountsFifteenSecondsDownAndReturnsWhenNobodyAnswers) {
  FakeSwitcher switcher;
  RateTrial trial(switcher);
  ASSERT_EQ(trial.start(kWindow, k144, k120, 100 * kSecond), RateSwitchResult::switched);
  EXPECT_EQ(trial.trying(), k120);
  EXPECT_EQ(trial.returningTo(), k144);
  struct Case {
    std::int64_t atUs;
    int left;
  };
  // Seconds are rounded up. One microsecond after the start 14.999999 s remain and 15 is shown; at
  // 114 s and one microsecond it is still 1, and 0 appears only at the deadline.
  for (const Case c :
       {Case{100 * kSecond, 15}, Case{100 * kSecond + 1, 15}, Case{101 * kSecond, 14},
        Case{114 * kSecond + 1, 1}, Case{115 * kSecond, 0}}) {
    EXPECT_EQ(trial.secondsLeft(c.atUs), c.left) << c.atUs;
  }
  // The deadline itself counts as due, one microsecond earlier does not.
  EXPECT_FALSE(trial.expireIfDue(115 * kSecond - 1));
  EXPECT_TRUE(trial.running());
  EXPECT_TRUE(trial.expireIfDue(115 * kSecond));
  EXPECT_FALSE(trial.running());
  EXPECT_FALSE(trial.expireIfDue(116 * kSecond)) << "once";
  EXPECT_EQ(switcher.calls, (std::vector<std::string>{"switch 120", "restore"}));
}

TEST(RateTrial, KeepOrGiveBackEndTheTrialAndTheDestructorGivesBackAnOpenOne) {
  struct Case {
    const char* name;
    int answer;  // 0 keep, 1 give back, 2 none before the trial ends with its owner
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"kept", 0, {"switch 120", "keep"}},
      {"given back", 1, {"switch 120", "restore"}},
      {"window closed", 2, {"switch 120", "restore"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSwitcher switcher;
    {
      RateTrial trial(switcher);
      ASSERT_EQ(trial.start(kWindow, k144, k120, 0), RateSwitchResult::switched);
      if (c.answer == 0) {
        EXPECT_TRUE(trial.keep());
      } else if (c.answer == 1) {
        EXPECT_TRUE(trial.giveBack());
      }
      // Checked inside the scope, while the trial still exists; only the unanswered one may be
      // running.
      EXPECT_EQ(trial.running(), c.answer == 2);
    }
    // Read after the trial's destructor has run, so a second restore after keep or give back would
    // show here.
    EXPECT_EQ(switcher.calls, c.calls);
  }
}

TEST(RateTrial, ASecondSwitchRestartsTheTimeAndStillReturnsToTheFirstRate) {
  FakeSwitcher switcher;
  RateTrial trial(switcher);
  ASSERT_EQ(trial.start(kWindow, k144, k120, 0), RateSwitchResult::switched);
  // Names 120 Hz as the current rate, but that rate is itself only on trial, so the return stays
  // at 144 Hz.
  ASSERT_EQ(trial.start(kWindow, k120, k60, 10 * kSecond), RateSwitchResult::switched);
  EXPECT_EQ(trial.returningTo(), k144);
  EXPECT_EQ(trial.secondsLeft(10 * kSecond), 15);
  // The first deadline, 15 s, has passed; the restarted one is 25 s.
  EXPECT_FALSE(trial.expireIfDue(20 * kSecond));
}

TEST(RateTrial, AFailedSwitchStartsNothingAndARefusedKeepGoesOn) {
  FakeSwitcher switcher;
  RateTrial trial(switcher);
  switcher.switchResult = RateSwitchResult::refused;
  EXPECT_EQ(trial.start(kWindow, k144, k120, 0), RateSwitchResult::refused);
  EXPECT_FALSE(trial.running());
  switcher.switchResult = RateSwitchResult::switched;
  ASSERT_EQ(trial.start(kWindow, k144, k120, 0), RateSwitchResult::switched);
  switcher.keepResult = false;
  EXPECT_FALSE(trial.keep());
  EXPECT_TRUE(trial.running());
  // The refused keep neither ended the trial nor moved its deadline: it started at 0, so kAnswerUs
  // is the first moment it is due.
  EXPECT_TRUE(trial.expireIfDue(RateTrial::kAnswerUs));
}

}  // namespace
}  // namespace app::product
