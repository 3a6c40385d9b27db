#include "tools/analyse/log_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tools::analyse {
namespace {

using app::product::TimingSource;

// `count` frames `periodUs` apart from 0.
FrameLog steadyLog(int count, double periodUs, TimingSource source, std::uint32_t refreshes = 0) {
  FrameLog log{LogFormat::velisto, {}};
  for (int i = 0; i < count; ++i)
    log.times.push_back({std::llround(i * periodUs), i == 0 ? 0 : refreshes, source});
  return log;
}

TEST(LogAnalysis, ATimersLogIsJudgedAsTheTimersWhateverRateIsExpected) {
  const auto log = steadyLog(600, 16683.3, TimingSource::timer);
  for (const std::optional<double> expected :
       {std::optional<double>{}, std::optional<double>{59.94}}) {
    const auto a = analyseLog(log, expected);
    EXPECT_EQ(a.verdict, "timer");
    EXPECT_EQ(exitCodeFor(a), 0);
  }
}

TEST(LogAnalysis, WithoutAnExpectedRateThereIsNothingToJudgeBy) {
  EXPECT_EQ(analyseLog(steadyLog(600, 16666.7, TimingSource::display, 1), std::nullopt).verdict,
            "unknown");
}

// The panel's figures at the log's end: frames per second and the average over its last
// second; the worst frame over the whole log, so a hitch early in a long capture is not lost;
// late frames over the whole log against the expected rate.
TEST(LogAnalysis, GivesThePanelsFiguresAtTheEndAndTheWorstAndLateOverTheWholeLog) {
  FrameLog log{LogFormat::velisto, {}};
  std::int64_t t = 0;
  for (int i = 0; i < 600; ++i) {
    // A 50 ms hitch after one second, two frames missed at 2 s; 60 Hz otherwise.
    t += i == 60 ? 50000 : (i == 120 ? 33333 : 16667);
    log.times.push_back({t, 0, TimingSource::swapChain});
  }
  const auto a = analyseLog(log, 60.0);
  EXPECT_EQ(a.frames, 600);
  EXPECT_NEAR(a.seconds, static_cast<double>(t - log.times.front().timeUs) / 1e6, 1e-9);
  EXPECT_EQ(a.fps, 60);
  ASSERT_TRUE(a.avgFrameMs);
  EXPECT_NEAR(*a.avgFrameMs, 16.667, 1e-9);
  ASSERT_TRUE(a.worstFrameMs);
  EXPECT_DOUBLE_EQ(*a.worstFrameMs, 50.0);
  EXPECT_EQ(a.lateFrames, 2);
}

TEST(LogAnalysis, ADisplaysCountOfMissedRefreshesMakesLateFrames) {
  auto log = steadyLog(120, 16666.7, TimingSource::display, 1);
  log.times[50].refreshes = 3;  // two refreshes without a new frame; the interval still reads 16.7
  EXPECT_EQ(analyseLog(log, 60.0).lateFrames, 2);
}

// The frames the log marks as the program's own are late frames as the window saw them, counted
// apart, and never the display's worst frame.
TEST(LogAnalysis, TheProgramsOwnFramesAreLateFramesCountedApart) {
  struct Case {
    const char* why;
    TimingSource source;
    std::uint32_t refreshes;  // of each frame after the first; the long ones span more
    int late;
    int own;
  };
  const Case kCases[] = {
      {"frames as they began", TimingSource::swapChain, 0, 2, 1},
      {"frames the display counted", TimingSource::display, 1, 3, 2},
  };
  for (const Case& c : kCases) {
    FrameLog log{LogFormat::velisto, {}};
    std::int64_t t = 0;
    for (int i = 0; i < 300; ++i) {
      // The display's missed refresh at frame 100, three refreshes of the program's own at 200.
      const int span = i == 100 ? 2 : i == 200 ? 3 : 1;
      t += span * 16'667;
      const std::uint32_t refreshes = i == 0 ? 0 : c.refreshes * static_cast<std::uint32_t>(span);
      log.times.push_back({t, refreshes, c.source, i == 200});
    }
    const auto a = analyseLog(log, 60.0);
    EXPECT_EQ(a.lateFrames, c.late) << c.why;
    EXPECT_EQ(a.ownLateFrames, c.own) << c.why;
    ASSERT_TRUE(a.worstFrameMs) << c.why;
    EXPECT_DOUBLE_EQ(*a.worstFrameMs, 33.334) << c.why;
    const auto json = nlohmann::json::parse(toJson(a));
    EXPECT_EQ(json["ownLateFrames"].get<int>(), c.own) << c.why;
  }
}

TEST(LogAnalysis, OnlyTheDisplaysRateVerdictsFailTheRun) {
  struct Case {
    const char* verdict;
    int exitCode;
  };
  for (const Case c : {Case{"delivers", 0}, Case{"differs", 1}, Case{"fraction", 1},
                       Case{"timer", 0}, Case{"unsure", 0}, Case{"unknown", 0}}) {
    LogAnalysis a;
    a.verdict = c.verdict;
    EXPECT_EQ(exitCodeFor(a), c.exitCode) << c.verdict;
  }
}

TEST(LogAnalysis, JsonHasExactlyTheKeysInOrderWithNullsForWhatIsNotKnown) {
  LogAnalysis a;
  a.format = LogFormat::mangohud;
  a.frames = 1;
  a.verdict = "unknown";
  const auto unknown = nlohmann::ordered_json::parse(toJson(a));
  std::vector<std::string> keys;
  for (const auto& [key, value] : unknown.items())
    keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"source", "frames", "seconds", "measuredHz",
                                            "measuredHzPlusMinus", "basis", "expectedHz", "verdict",
                                            "fps", "avgFrameMs", "worstFrameMs", "lateFrames",
                                            "ownLateFrames"}));
  EXPECT_EQ(unknown["source"], "mangohud");
  for (const char* key :
       {"measuredHz", "measuredHzPlusMinus", "basis", "expectedHz", "avgFrameMs", "worstFrameMs"})
    EXPECT_TRUE(unknown[key].is_null()) << key;

  a.estimate =
      app::product::RateEstimate{143.857, 0.002, 10, 1438, app::product::RateBasis::refreshes};
  a.expectedHz = 143.856;
  a.avgFrameMs = 6.95;
  a.worstFrameMs = 7.5;
  const auto known = nlohmann::json::parse(toJson(a));
  EXPECT_EQ(known["measuredHz"].get<double>(), 143.857);
  EXPECT_EQ(known["measuredHzPlusMinus"].get<double>(), 0.002);
  EXPECT_EQ(known["basis"], "refreshes");
  EXPECT_EQ(known["expectedHz"].get<double>(), 143.856);
  EXPECT_EQ(known["worstFrameMs"].get<double>(), 7.5);
}

TEST(LogAnalysis, JudgesTheDisplaysRateFromItsLog) {
  struct Case {
    const char* why;
    double periodUs;
    std::uint32_t refreshes;
    double expectedHz;
    const char* verdict;
  };
  const Case cases[] = {
      {"counted refreshes at the mode's rate", 1e6 / 143.856, 1, 143.856, "delivers"},
      {"frames alone at the mode's rate", 1e6 / 59.94, 0, 59.94, "delivers"},
      {"a 60 Hz mode that runs at 59.94", 1e6 / 59.94, 1, 60.0, "differs"},
      {"frames on every other refresh", 2e6 / 120.0, 0, 120.0, "fraction"},
  };
  for (const auto& c : cases) {
    const auto log = steadyLog(static_cast<int>(10e6 / c.periodUs), c.periodUs,
                               TimingSource::display, c.refreshes);
    const auto a = analyseLog(log, c.expectedHz);
    EXPECT_EQ(a.verdict, c.verdict) << c.why;
    ASSERT_TRUE(a.estimate) << c.why;
    EXPECT_EQ(a.estimate->basis,
              c.refreshes ? app::product::RateBasis::refreshes : app::product::RateBasis::frames)
        << c.why;
  }
}

}  // namespace
}  // namespace tools::analyse
