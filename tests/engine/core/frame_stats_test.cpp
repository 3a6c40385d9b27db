#include "engine/src/core/frame_stats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(FrameStats, CountsThePixelsEachPresentPaintedOnTheTarget) {
  struct Case {
    const char* why;
    bool full;
    std::vector<DeviceRect> rects;
    uint64_t pixels;
  };
  const Case kCases[] = {
      {"a full paint covers the whole 40×30 target", true, {{1, 1, 2, 2}}, 1200},
      {"damage counts its rectangles", false, {{0, 0, 10, 10}, {20, 5, 4, 5}}, 120},
      {"damage past the target's edges counts only the pixels on it",
       false,
       {{-5, -5, 10, 10}, {35, 25, 10, 10}},
       50},
      {"damage wholly outside counts nothing", false, {{50, 0, 10, 10}}, 0},
      {"a present of retained pixels paints none", false, {}, 0},
  };
  for (const Case& c : kCases) {
    FrameStats stats("stats.txt");
    stats.presented(PaintedArea{c.full, c.rects, 40, 30}, 1000);
    EXPECT_EQ(stats.pixels(), c.pixels) << c.why;
    EXPECT_EQ(stats.frames(), 1u) << c.why;
  }
}

TEST(FrameStats, CountsNothingWithoutAFile) {
  FrameStats stats;
  stats.presented(PaintedArea{true, {}, 40, 30}, 1000);
  EXPECT_FALSE(stats.counting());
  EXPECT_EQ(stats.frames(), 0u);
  EXPECT_EQ(stats.pixels(), 0u);
}

TEST(FrameStats, WritesWhatTheMeasuringScriptReads) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "velisto_frame_stats_test.txt";
  std::filesystem::remove(file);
  FrameStats stats(file);
  stats.presented(PaintedArea{true, {}, 10, 10}, 5'000);
  const DeviceRect damage[] = {{0, 0, 2, 3}};
  stats.presented(PaintedArea{false, damage, 10, 10}, 21'667);
  stats.write();

  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "presented_frames 2\npainted_pixels 106\npresenting_us 16667\nsecond 0 2 106\n");
  in.close();
  std::filesystem::remove(file);
}

TEST(FrameStats, CountsEachWholeSecondOfTheClockApart) {
  FrameStats stats("stats.txt");
  const DeviceRect damage[] = {{0, 0, 2, 2}};
  // The second of the clock, not of the run: the first present falls late in second 7.
  for (const int64_t us : {7'999'000, 8'000'000, 8'500'000, 8'999'999, 10'000'001})
    stats.presented(PaintedArea{false, damage, 10, 10}, us);
  const std::vector<FrameStats::Second> expected = {{7, 1, 4}, {8, 3, 12}, {10, 1, 4}};
  EXPECT_EQ(stats.seconds(), expected);
}

}  // namespace
}  // namespace engine
