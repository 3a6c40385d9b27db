/*
 * Drives the rate switching controller with a clock moved by hand and a switcher that records its
 * calls. Requests go in through the controller, time passes through advance, and the tests read
 * back the status and the ordered list of calls. They cover a trial that waits for an answer, a
 * sweep that measures several rates, and what brings the starting rate back in each. Every test or
 * table row builds its own world, so no calls carry over.
 */
#include "app/product/di/rate_switch_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "state/container.h"
#include "tests/app/product/di/rate_switch_world.h"

namespace app::product {
namespace {

using testing::RateSwitchWorld;
using Calls = std::vector<std::string>;

constexpr RefreshRational k60{60, 1};
constexpr RefreshRational k120{120, 1};
constexpr RefreshRational k144{144, 1};

struct Switching {
  // Declared before the container and so destroyed after it: a controller still busy at the end
  // can use its hooks while the world behind them exists.
  RateSwitchWorld world;
  std::unique_ptr<state::Container> container;
  Switching() {
    std::vector<state::Override> overrides;
    overrides.push_back(rateSwitchHooksProvider.overrideWithValue(world.hooks()));
    container = std::make_unique<state::Container>(std::move(overrides));
  }
  RateSwitchController& controller() { return container->notifier(rateSwitchProvider); }
  const RateSwitchStatus& status() { return container->read(rateSwitchProvider); }
  // Frames at 100 Hz for `us` of the clock.
  void run(std::int64_t us) {
    // The clock moves first, then the controller looks at it, in steps of 10 ms. 1'000'000 makes
    // 100 steps; a time that is no multiple of 10'000 is rounded up to the next step.
    for (const std::int64_t end = world.nowUs + us; world.nowUs < end;) {
      world.nowUs += 10'000;
      controller().advance();
    }
  }
};

TEST(RateSwitchController, ATrialCountsDownTheSecondsAndGivesTheRateBackWhenNoAnswerCame) {
  Switching s;
  s.controller().choose(k144, k120);
  EXPECT_EQ(s.world.switcher.calls, Calls{"switch 120"});
  EXPECT_TRUE(s.status().trial);
  EXPECT_EQ(s.status().trying, k120);
  EXPECT_EQ(s.status().returningTo, k144);
  EXPECT_EQ(s.status().secondsLeft, 15);
  EXPECT_EQ(s.world.displaySwitches, 1) << "the display is read again and the meter restarts";
  EXPECT_TRUE(s.controller().busy());

  s.run(1'000'000);
  EXPECT_EQ(s.status().secondsLeft, 14);
  // Now 14.99 s have passed. The seconds left are rounded up, so the remaining 10 ms still show as
  // 1, and the trial ends only with the step that reaches 15 s.
  s.run(13'990'000);
  EXPECT_EQ(s.status().secondsLeft, 1) << "the last second";
  EXPECT_EQ(s.world.switcher.calls, Calls{"switch 120"});
  s.run(10'000);
  EXPECT_FALSE(s.status().trial);
  EXPECT_FALSE(s.controller().busy());
  EXPECT_EQ(s.world.switcher.calls, (Calls{"switch 120", "restore"}));
  EXPECT_EQ(s.world.displaySwitches, 2);
  EXPECT_FALSE(s.status().problem.has_value());
}

TEST(RateSwitchController, AnAnswerEndsTheTrialAndOnlyAGivenBackRateReturns) {
  struct Case {
    const char* why;
    bool keep;
    bool systemKeeps;
    Calls calls;       // until the owner goes
    Calls afterwards;  // what its going adds
    bool running;
    std::optional<RateSwitchProblem> problem;
  };
  const Case kCases[] = {
      {"Keep keeps it: nothing returns, not even when the window closes",
       true,
       true,
       {"switch 120", "keep"},
       {},
       false,
       std::nullopt},
      {"Return gives it back at once",
       false,
       true,
       {"switch 120", "restore"},
       {},
       false,
       std::nullopt},
      {"a rate the system would not record stays on trial, and returns when the window closes",
       true,
       false,
       {"switch 120", "keep"},
       {"restore"},
       true,
       RateSwitchProblem::notKept},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Switching s;
    s.world.switcher.keepResult = c.systemKeeps;
    s.controller().choose(k144, k120);
    if (c.keep)
      s.controller().keep();
    else
      s.controller().giveBack();
    EXPECT_EQ(s.world.switcher.calls, c.calls);
    EXPECT_EQ(s.status().trial, c.running);
    EXPECT_EQ(s.status().problem, c.problem);
    if (c.problem) {
      EXPECT_EQ(s.status().problemRate, k120);
    }
    // The switcher keeps the full record, so the list expected after closing is both parts joined:
    // "switch 120", "keep", "restore" in the last row.
    Calls all = c.calls;
    all.insert(all.end(), c.afterwards.begin(), c.afterwards.end());
    s.container.reset();
    EXPECT_EQ(s.world.switcher.calls, all);
  }
}

// Another rate during a trial goes on trial in its place, still returning to the rate from
// before; that rate itself is Return.
TEST(RateSwitchController, ChoosingDuringATrialTriesTheNewRateOrGivesBack) {
  Switching s;
  s.controller().choose(k144, k120);
  s.run(5'000'000);
  // The first argument is the rate in force, here the one on trial. The rate to return to stays
  // 144 from the first choice, and no "restore" comes between the two switches.
  s.controller().choose(k120, k60);
  EXPECT_EQ(s.status().trying, k60);
  EXPECT_EQ(s.status().returningTo, k144);
  EXPECT_EQ(s.status().secondsLeft, 15) << "the time to answer starts again";
  // Choosing 144, the rate to return to, ends the trial with "restore" rather than with "switch
  // 144" and a new trial.
  s.controller().choose(k60, k144);
  EXPECT_FALSE(s.status().trial);
  EXPECT_EQ(s.world.switcher.calls, (Calls{"switch 120", "switch 60", "restore"}));
}

TEST(RateSwitchController, ASwitchThatFailsSaysWhyAndChangesNothingElse) {
  struct Case {
    RateSwitchResult result;
    RateSwitchProblem problem;
  };
  const Case kCases[] = {
      {RateSwitchResult::refused, RateSwitchProblem::notSwitched},
      {RateSwitchResult::notOffered, RateSwitchProblem::notSwitched},
      {RateSwitchResult::monitorGone, RateSwitchProblem::monitorGone},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    Switching s;
    s.world.switcher.switchResult = c.result;
    s.controller().choose(k144, k120);
    EXPECT_FALSE(s.status().trial);
    EXPECT_FALSE(s.controller().busy());
    EXPECT_EQ(s.status().problem, c.problem);
    EXPECT_EQ(s.status().problemRate, k120);
    // Nothing was switched, so the display is not read again, though the attempt itself is
    // recorded.
    EXPECT_EQ(s.world.displaySwitches, 0);
    EXPECT_EQ(s.world.switcher.calls, Calls{"switch 120"});

    // The next request that works clears it.
    s.world.switcher.switchResult = RateSwitchResult::switched;
    s.controller().choose(k144, k60);
    EXPECT_FALSE(s.status().problem.has_value());
    EXPECT_TRUE(s.status().trial);
  }
}

TEST(RateSwitchController, ARunMeasuresEveryRateWithTheMeterAndKeepsTheRowsAndTheBest) {
  Switching s;
  s.world.switcher.resultFor[120] = RateSwitchResult::refused;
  s.controller().startSweep(k144, {k60, k120, k144});
  EXPECT_TRUE(s.status().sweeping);
  EXPECT_EQ(s.status().sweepCount, 3u);
  EXPECT_EQ(s.status().sweepRate, k60);
  EXPECT_EQ(s.status().sweepPercent, 0);

  // Each rate takes 6.5 s, so after 3.25 s the run is at 0.5 / 3 = 16.67 percent, cut to 16.
  s.run(3'250'000);
  EXPECT_EQ(s.status().sweepPercent, 16) << "half of the first of three rates";
  EXPECT_EQ(s.world.meterRestarts, 1) << "measured from the end of the settling";
  // 6.51 s in total, just past the first rate's share. The refusal takes up no measuring time, so
  // the third rate is already running.
  s.run(3'260'000);
  EXPECT_EQ(s.status().sweepRate, k144) << "the refused rate is passed over";
  EXPECT_EQ(s.status().sweepIndex, 2u);
  s.run(6'500'000);

  EXPECT_FALSE(s.status().sweeping);
  EXPECT_FALSE(s.controller().busy());
  // Two restarts for three rates: the refused one is never measured.
  EXPECT_EQ(s.world.meterRestarts, 2);
  EXPECT_EQ(s.world.switcher.calls, (Calls{"switch 60", "switch 120", "switch 144", "restore"}));
  const std::vector<RateSweep::Row>& rows = s.status().results;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[0].switched);
  EXPECT_FALSE(rows[1].switched);
  EXPECT_EQ(rows[2].reading.verdict.kind, VerdictKind::delivers);
  // The index counts the refused row too, so 2 is the row of 144 Hz.
  EXPECT_EQ(s.status().best, std::optional<std::size_t>(2));
}

TEST(RateSwitchController, CancelOrAChosenRateEndsARunAtOnceOnTheRateItStartedFrom) {
  {
    Switching s;
    s.controller().startSweep(k144, {k60, k120, k144});
    // Well inside the first rate's 6.5 s, so 60 Hz is the only rate switched to before the run is
    // cancelled.
    s.run(2'000'000);
    s.controller().cancelSweep();
    EXPECT_FALSE(s.controller().busy());
    EXPECT_TRUE(s.status().results.empty()) << "a cancelled run shows no rows";
    EXPECT_EQ(s.world.switcher.calls, (Calls{"switch 60", "restore"}));
  }
  {
    Switching s;
    s.controller().startSweep(k144, {k60, k120, k144});
    s.run(2'000'000);
    s.controller().choose(k144, k120);
    // The run's "restore" comes before the trial's switch, so the trial starts from 144 and
    // returns there, not to 60.
    EXPECT_EQ(s.world.switcher.calls, (Calls{"switch 60", "restore", "switch 120"}));
    EXPECT_FALSE(s.status().sweeping);
    EXPECT_TRUE(s.status().trial);
    EXPECT_EQ(s.status().returningTo, k144);
  }
}

TEST(RateSwitchController, AMonitorGoneAtTheStartOfARunSaysSo) {
  Switching s;
  s.world.switcher.switchResult = RateSwitchResult::monitorGone;
  s.controller().startSweep(k144, {k60, k144});
  // A missing monitor ends the whole run at its first rate, where a refusal only passes over one.
  EXPECT_FALSE(s.controller().busy());
  EXPECT_EQ(s.status().problem, RateSwitchProblem::monitorGone);
  EXPECT_TRUE(s.status().results.empty());
}

TEST(RateSwitchController, WhateverRunsWhenItsOwnerGoesIsGivenBack) {
  struct Case {
    const char* why;
    bool sweep;
    Calls calls;
  };
  const Case kCases[] = {
      {"a trial", false, {"switch 120", "restore"}},
      {"a run", true, {"switch 60", "restore"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Switching s;
    if (c.sweep)
      s.controller().startSweep(k144, {k60, k120, k144});
    else
      s.controller().choose(k144, k120);
    // Half a second is short of both a trial's 15 s and a swept rate's 6.5 s, so the "restore" can
    // come only from the reset below.
    s.run(500'000);
    s.container.reset();
    EXPECT_EQ(s.world.switcher.calls, c.calls);
  }
}

}  // namespace
}  // namespace app::product
