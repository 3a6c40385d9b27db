#include "tools/snapshot/snapshot_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tools::snapshot {
namespace {

TEST(SnapshotOptions, ReadsEveryOptionAndKeepsDefaultsForTheRest) {
  std::string error;
  const auto defaults = parseSnapshotOptions({"--out", "a.png"}, error);
  ASSERT_TRUE(defaults) << error;
  EXPECT_EQ(defaults->width, 1100);
  EXPECT_EQ(defaults->height, 760);
  EXPECT_EQ(defaults->scale, 1.0);
  EXPECT_EQ(defaults->hz, 60);
  EXPECT_FALSE(defaults->locale.has_value());
  EXPECT_FALSE(defaults->theme.has_value());

  const auto all = parseSnapshotOptions(
      {"--out", "b.png", "--size", "680x480", "--scale", "1.5", "--locale", "de", "--theme", "dark",
       "--brightness", "dark", "--hz", "144", "--elapsed-us", "1200000", "--display", "none"},
      error);
  ASSERT_TRUE(all) << error;
  EXPECT_EQ(all->width, 680);
  EXPECT_EQ(all->height, 480);
  EXPECT_EQ(all->scale, 1.5);
  EXPECT_EQ(all->locale, "de");
  EXPECT_EQ(all->theme, "dark");
  EXPECT_TRUE(all->darkPlatform);
  EXPECT_EQ(all->hz, 144);
  EXPECT_EQ(all->elapsedUs, 1'200'000);
  EXPECT_EQ(std::get<std::optional<DisplayInfo>>(all->display), std::nullopt);
}

TEST(SnapshotOptions, RejectsMistakesWithAReason) {
  const std::vector<std::vector<std::string>> cases = {
      {},                                    // --out is required
      {"--out"},                             // value missing
      {"--out", "a.png", "--size", "1100"},  // not WxH
      {"--out", "a.png", "--size", "0x760"},
      {"--out", "a.png", "--scale", "x"},
      {"--out", "a.png", "--theme", "blue"},
      {"--out", "a.png", "--brightness", "dim"},
      {"--out", "a.png", "--hz", "0"},
      {"--out", "a.png", "--elapsed-us", "-5"},
      {"--out", "a.png", "--display", "1920x1080"},
      {"--out", "a.png", "--frobnicate", "1"},
  };
  for (const auto& args : cases) {
    std::string error;
    EXPECT_FALSE(parseSnapshotOptions(args, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(SnapshotOptions, FakeDisplayTexts) {
  const auto mode = parseFakeDisplay("2560x1440@144:144,60,120,60");
  ASSERT_TRUE(mode);
  // Rates come out ascending and distinct, as the real query gives them.
  EXPECT_EQ(std::get<std::optional<DisplayInfo>>(*mode),
            (DisplayInfo{2560, 1440, 144, {60, 120, 144}}));
  const auto noRates = parseFakeDisplay("800x600@1:");
  ASSERT_TRUE(noRates);
  EXPECT_EQ(std::get<std::optional<DisplayInfo>>(*noRates), (DisplayInfo{800, 600, 1, {}}));
  EXPECT_TRUE(std::holds_alternative<DisplayError>(*parseFakeDisplay("error")));
  EXPECT_TRUE(std::holds_alternative<DisplayLoading>(*parseFakeDisplay("loading")));
  EXPECT_FALSE(parseFakeDisplay("800x600@60:60,1"));  // 1 Hz is the default rate, not a mode
  EXPECT_FALSE(parseFakeDisplay("800x600@60:60,,120"));
}

TEST(SnapshotOptions, FrameScheduleRunsEveryFrameFromZeroToTheLast) {
  const auto times = frameSchedule(60, 2'000'000);
  ASSERT_EQ(times.size(), 121u);
  EXPECT_EQ(times.front(), 0);
  EXPECT_EQ(times.back(), 2'000'000);
  // The last second holds 61 frames 1/60 s apart.
  EXPECT_EQ(times[times.size() - 61], 2'000'000 - 1'000'000);
  for (std::size_t i = 1; i < times.size(); ++i)
    EXPECT_LT(times[i - 1], times[i]);
  EXPECT_EQ(frameSchedule(60, 0), std::vector<std::int64_t>{0});
}

}  // namespace
}  // namespace tools::snapshot
