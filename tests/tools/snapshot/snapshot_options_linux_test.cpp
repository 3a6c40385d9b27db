#include "tools/snapshot/snapshot_options.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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
  EXPECT_TRUE(defaults->intervalsMs.empty());
  EXPECT_EQ(defaults->timing, "display");

  const auto all = parseSnapshotOptions(
      {"--out",       "b.png",    "--size",       "680x480", "--scale",      "1.5",
       "--locale",    "de",       "--theme",      "dark",    "--brightness", "dark",
       "--hz",        "144",      "--elapsed-us", "1200000", "--display",    "none",
       "--intervals", "6.9,13.9", "--timing",     "timer"},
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
  EXPECT_EQ(all->intervalsMs, (std::vector<double>{6.9, 13.9}));
  EXPECT_EQ(all->timing, "timer");
}

TEST(SnapshotOptions, ContrastAndTextSizeAsTheEngineReportsThem) {
  std::string error;
  const auto defaults = parseSnapshotOptions({"--out", "a.png"}, error);
  ASSERT_TRUE(defaults) << error;
  EXPECT_EQ(defaults->contrast.high, 0);
  EXPECT_EQ(defaults->textScale, 1.0);

  const auto desktop = parseSnapshotOptions({"--out", "a.png", "--contrast", "high"}, error);
  ASSERT_TRUE(desktop) << error;
  EXPECT_EQ(desktop->contrast.high, 1);
  EXPECT_EQ(desktop->contrast.hasColors, 0) << "the app picks its own colours";

  const auto windows = parseSnapshotOptions(
      {"--out", "a.png", "--contrast", "night-sky", "--text-scale", "2.25"}, error);
  ASSERT_TRUE(windows) << error;
  EXPECT_EQ(windows->contrast.high, 1);
  EXPECT_EQ(windows->contrast.hasColors, 1);
  EXPECT_EQ(windows->contrast.colors[VL_SYSTEM_COLOR_WINDOW], 0xFF000000u);
  EXPECT_EQ(windows->contrast.colors[VL_SYSTEM_COLOR_WINDOW_TEXT], 0xFFFFFFFFu);
  EXPECT_EQ(windows->textScale, 2.25);
  for (const char* theme : {"night-sky", "desert", "aquatic", "dusk"}) {
    const std::optional<VlContrast> c = windowsContrastTheme(theme);
    ASSERT_TRUE(c.has_value()) << theme;
    for (const std::uint32_t color : c->colors)
      EXPECT_EQ(color >> 24, 0xFFu) << theme << ": every colour opaque";
    EXPECT_NE(c->colors[VL_SYSTEM_COLOR_WINDOW], c->colors[VL_SYSTEM_COLOR_WINDOW_TEXT]) << theme;
  }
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
      {"--out", "a.png", "--contrast", "inverted"},
      {"--out", "a.png", "--text-scale", "0.9"},  // below Windows' range
      {"--out", "a.png", "--text-scale", "2.5"},  // above it
      {"--out", "a.png", "--frobnicate", "1"},
      {"--out", "a.png", "--intervals", ""},
      {"--out", "a.png", "--intervals", "16.7,,33.3"},
      {"--out", "a.png", "--intervals", "16.7,0"},
      {"--out", "a.png", "--intervals", "2000"},
      {"--out", "a.png", "--timing", "vsync"},
      {"--out", "a.png", "--display", "1920x1080@59.:60"},
      {"--out", "a.png", "--display", "1920x1080@59.9400001:60"},
      {"--out", "a.png", "--display", "1920x1080@0.0:60"},
      {"--out", "a.png", "--display", "1920x1080@-59.94:60"},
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

TEST(SnapshotOptions, AFractionalRateIsTheExactRateAndRoundsToTheWholeOne) {
  struct Case {
    const char* text;
    std::int64_t frequency;
    app::product::RefreshRational exact;
  };
  const Case kCases[] = {
      {"2560x1440@143.856:60,120,144", 144, {143'856, 1'000}},
      {"1920x1080@59.94:60", 60, {5'994, 100}},
      {"1920x1080@59.5:60", 60, {595, 10}},  // a half rounds up
      {"1920x1080@60.000:60", 60, {60'000, 1'000}},
      {"1920x1080@0.5:", 1, {5, 10}},
  };
  for (const Case& c : kCases) {
    const auto display = parseFakeDisplay(c.text);
    ASSERT_TRUE(display) << c.text;
    const auto& info = std::get<std::optional<DisplayInfo>>(*display);
    ASSERT_TRUE(info) << c.text;
    EXPECT_EQ(info->frequency, c.frequency) << c.text;
    EXPECT_EQ(info->exactRate, c.exact) << c.text;
  }
  // A whole rate says nothing of the exact one.
  const auto whole = parseFakeDisplay("1920x1080@60:60");
  EXPECT_FALSE(std::get<std::optional<DisplayInfo>>(*whole)->exactRate);
}

TEST(SnapshotOptions, OfferedRatesWithAFractionAreExactOnes) {
  using app::product::RefreshRational;
  const auto display = parseFakeDisplay("1920x1080@59.940:60,59.94,120,119.88,59.94");
  ASSERT_TRUE(display);
  const auto& info = std::get<std::optional<DisplayInfo>>(*display);
  ASSERT_TRUE(info);
  // Ascending and distinct; their roundings are the whole-hertz list.
  EXPECT_EQ(info->exactRates,
            (std::vector<RefreshRational>{{5'994, 100}, {60, 1}, {11'988, 100}, {120, 1}}));
  EXPECT_EQ(info->frequencies, (std::vector<std::int64_t>{60, 120}));
  const auto wholeOnly = parseFakeDisplay("1920x1080@60:60,120");
  EXPECT_TRUE(std::get<std::optional<DisplayInfo>>(*wholeOnly)->exactRates.empty());
  for (const char* text : {"1920x1080@60:59.94,1", "1920x1080@60:59.94,0.5", "1920x1080@60:59.,60",
                           "1920x1080@60:59.94,,60"})
    EXPECT_FALSE(parseFakeDisplay(text)) << text;
}

TEST(SnapshotOptions, IntervalsRepeatWithoutDriftUpToTheLastTime) {
  const auto times = frameScheduleOf({6.951}, 1'000'000);
  ASSERT_EQ(times.size(), 144u);  // 0 and 143 intervals
  EXPECT_EQ(times[143], 993'993);
  const auto dropping = frameScheduleOf({16.7, 16.7, 33.3}, 200'000);
  EXPECT_EQ(dropping, (std::vector<std::int64_t>{0, 16'700, 33'400, 66'700, 83'400, 100'100,
                                                 133'400, 150'100, 166'800}));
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

// A frame log as the product writes it drives the frames; its source sets the timing.
TEST(SnapshotOptions, TimestampsReadAFrameLog) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("snapshot_log_" + std::to_string(::getpid()) + ".csv");
  std::ofstream(path) << "timestamp_us,refreshes,source\r\n1000,,vblank\n17683,1,vblank\n"
                         "51049,2,vblank\n";
  std::string error;
  const auto options =
      parseSnapshotOptions({"--out", "a.png", "--timestamps", path.string()}, error);
  std::filesystem::remove(path);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->timing, "vblank");
  EXPECT_EQ(options->timestamps,
            (std::vector<FrameLogEntry>{
                {1000, 0, "vblank"}, {17683, 1, "vblank"}, {51049, 2, "vblank"}}));
  // The log as it is written now: its own frames marked.
  std::ofstream(path) << "timestamp_us,refreshes,source,own\n1000,,timer,0\n51000,,timer,1\n";
  const auto marked =
      parseSnapshotOptions({"--out", "a.png", "--timestamps", path.string()}, error);
  std::filesystem::remove(path);
  ASSERT_TRUE(marked) << error;
  EXPECT_EQ(marked->timestamps,
            (std::vector<FrameLogEntry>{{1000, 0, "timer", false}, {51000, 0, "timer", true}}));
  EXPECT_FALSE(
      parseSnapshotOptions({"--out", "a.png", "--timestamps", "/nonexistent/log.csv"}, error));
  EXPECT_EQ(error, "--timestamps: cannot read /nonexistent/log.csv");
}

// Each mistake names its line and what is wrong.
TEST(SnapshotOptions, ABadFrameLogSaysWhere) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case kCases[] = {
      {"", "line 1: the header \"timestamp_us,refreshes,source,own\" is missing"},
      {"time,refreshes\n1,,timer\n",
       "line 1: the header \"timestamp_us,refreshes,source,own\" is missing"},
      {"timestamp_us,refreshes,source\n", "no frame times after the header"},
      {"timestamp_us,refreshes,source\n10,,timer\n5,,timer\n", "line 3: timestamp_us goes back"},
      {"timestamp_us,refreshes,source\n1.5,,timer\n",
       "line 2: timestamp_us is not whole microseconds"},
      {"timestamp_us,refreshes,source\n-4,,timer\n",
       "line 2: timestamp_us is not whole microseconds"},
      {"timestamp_us,refreshes,source\n1,x,display\n",
       "line 2: refreshes is neither empty nor a whole number"},
      {"timestamp_us,refreshes,source\n1,1,gpu\n",
       "line 2: source is not vblank, display, swapchain or timer"},
      {"timestamp_us,refreshes,source\n1,1\n",
       "line 2: three fields expected: timestamp_us,refreshes,source"},
      {"timestamp_us,refreshes,source\n1,1,timer,x\n",
       "line 2: three fields expected: timestamp_us,refreshes,source"},
      {"timestamp_us,refreshes,source,own\n1,1,timer\n",
       "line 2: four fields expected: timestamp_us,refreshes,source,own"},
      {"timestamp_us,refreshes,source,own\n1,1,timer,0,0\n",
       "line 2: four fields expected: timestamp_us,refreshes,source,own"},
      {"timestamp_us,refreshes,source,own\n1,1,timer,yes\n", "line 2: own is not 0 or 1"},
  };
  for (const Case& c : kCases) {
    std::string error;
    EXPECT_FALSE(parseFrameLog(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace tools::snapshot
