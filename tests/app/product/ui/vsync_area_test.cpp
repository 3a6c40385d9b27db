#include "app/product/ui/vsync_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/product/ui/frame_feed.h"
#include "tests/app/product/ui/product_harness.h"

namespace app::product {
namespace {

TEST(VsyncBars, PositionsFollowThePhaseOfTheFrameTime) {
  struct Case {
    std::int64_t nowUs;
    float width, height;
    VsyncBars expected;
  };
  // Inner area 1128 x 628: 1000 and 500 px of travel.
  const Case cases[] = {
      {0, 1128, 628, {0, 250}},          // vertical bar half-way down at the start
      {1'200'000, 1128, 628, {500, 0}},  // half a period: across half-way, vertical on top
      {2'400'000, 1128, 628, {0, 250}},  // a full period is the start again
      {600'000, 1128, 628, {250, 375}},
      {2'399'999, 1128, 628, {999.999583f, 249.999792f}},
      {-600'000, 1128, 628, {750, 125}},  // never a negative phase
      {1'200'000, 100, 628, {0, 0}},      // too narrow to move: stays at the left
      {0, 1128, 127, {0, 0}},             // too low to move: stays at the top
      {600'000, 128, 128, {0, 0}},        // exactly the bar's length leaves no travel
  };
  for (const Case& c : cases) {
    const VsyncBars bars = vsyncBarsAt(c.nowUs, c.width, c.height);
    EXPECT_NEAR(bars.horizontalLeft, c.expected.horizontalLeft, 1e-3) << c.nowUs;
    EXPECT_NEAR(bars.verticalTop, c.expected.verticalTop, 1e-3) << c.nowUs;
  }
}

class VsyncAreaTest : public ::testing::Test {
 protected:
  // The window is the area: 800 x 600, inner area 752 x 552 after the margin of 24.
  testing::ProductHarness h{{800, 600}};

  std::vector<ui::testing::DrawnRect> bars(std::uint32_t color, float w, float ht) {
    std::vector<ui::testing::DrawnRect> found;
    for (const auto& r : h.screen.engine.filledRects())
      if (r.color == color && r.rect.width == w && r.rect.height == ht)
        found.push_back(r);
    return found;
  }
};

TEST_F(VsyncAreaTest, TheMeterGetsTheFrameTimesElapsedSinceTheFeedStarted) {
  h.show(FrameFeed(VsyncArea()));
  // Made during the first build, the feed starts with the frame after it, as a ticker does.
  const std::int64_t start = h.screen.now() + 16'667;
  h.screen.frameAt(start);
  EXPECT_EQ(h.controller().lastElapsedUs(), 0);
  h.screen.frameAt(start + 16'667);
  EXPECT_EQ(h.controller().lastElapsedUs(), 16'667);
  h.screen.frameAt(start + 1'000'000);
  EXPECT_EQ(h.controller().lastElapsedUs(), 1'000'000);
}

TEST_F(VsyncAreaTest, BarsAreDrawnWhereTheLatestFrameTimePutsThem) {
  h.show(FrameFeed(VsyncArea()));
  const std::int64_t start = h.screen.now() + 16'667;
  h.screen.frameAt(start);
  h.screen.frameAt(start + 1'200'000);
  // The tick runs before the rebuild, so this very frame shows the new position.
  ASSERT_EQ(h.controller().lastElapsedUs(), 1'200'000);

  const auto& colors = h.theme.colorScheme;
  const auto horizontal = bars(colors.primary, 128, 32);
  const auto vertical = bars(colors.tertiary, 32, 128);
  ASSERT_EQ(horizontal.size(), 1u);
  ASSERT_EQ(vertical.size(), 1u);
  const VsyncBars expected = vsyncBarsAt(1'200'000, 752, 552);
  EXPECT_FLOAT_EQ(horizontal[0].rect.x, 24 + expected.horizontalLeft);
  EXPECT_FLOAT_EQ(horizontal[0].rect.y, 24 + 12);
  EXPECT_FLOAT_EQ(vertical[0].rect.x, 800 - 24 - 12 - 32);
  EXPECT_FLOAT_EQ(vertical[0].rect.y, 24 + expected.verticalTop);
}

TEST_F(VsyncAreaTest, NumberInTheMiddleIsTheMetersCountAtTheLatestFrame) {
  h.show(FrameFeed(VsyncArea()));
  EXPECT_TRUE(h.screen.engine.drawnParagraph("0") != nullptr);
  h.screen.advance(1'500'000);  // 60 Hz frames
  h.screen.frame();
  const int fps = h.controller().meter().fpsAt(h.controller().lastElapsedUs());
  EXPECT_GE(fps, 59);
  const auto* number = h.screen.engine.drawnParagraph(std::to_string(fps));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->weight, 800);
  EXPECT_EQ(number->color, h.theme.colorScheme.primary);
  EXPECT_NE(h.screen.engine.drawnParagraph(appStringsFor(app::core::MirzolLocale::en).fpsLine(fps)),
            nullptr);
  EXPECT_NE(h.screen.engine.drawnParagraph(
                std::string(appStringsFor(app::core::MirzolLocale::en).stripeHint())),
            nullptr);
}

TEST_F(VsyncAreaTest, OneTickerForTheWholeRunEvenAcrossRebuilds) {
  h.show(FrameFeed(VsyncArea()));
  h.screen.advance(500'000);
  // A theme change rebuilds the area with the same state: the meter keeps counting from the
  // same start instead of restarting at 0.
  h.show(FrameFeed(VsyncArea()), ui::ThemeMode::dark);
  h.screen.advance(500'000);
  EXPECT_GE(h.controller().lastElapsedUs(), 1'000'000 - 16'667);
}

// The layers the last frame sent again, apart from the root's (drawn last).
std::vector<std::uint64_t> redefined(const ui::testing::FakeEngine& engine) {
  std::vector<std::uint64_t> out = engine.lastDefinitions;
  std::erase(out, engine.rootLayer());
  return out;
}

std::vector<std::uint64_t> sorted(std::vector<std::uint64_t> layers) {
  std::sort(layers.begin(), layers.end());
  return layers;
}

TEST_F(VsyncAreaTest, EachFrameRepaintsTheBarsAndTheGraphAloneAndANewNumberOnlyItsOwnLayer) {
  h.show(FrameFeed(VsyncArea()));
  h.screen.advance(2'000'000);  // 60 Hz frames
  h.screen.frame();
  const auto& engine = h.screen.engine;
  ASSERT_EQ(engine.lastDefinitions.size(), 2u) << "the bars' and the graph's layers";
  const std::vector<std::uint64_t> moving = sorted(engine.lastDefinitions);
  EXPECT_EQ(engine.lastSubmission.back().kind, static_cast<std::uint32_t>(VL_DRAW_LAYER));
  for (const std::uint64_t layer : moving)
    EXPECT_NE(engine.lastSubmission.back().layer, layer);

  // Frames at 30 Hz bring the number down: each change sends the number's layer beside the
  // moving ones, never the root's.
  int changes = 0;
  std::string shown = std::to_string(h.controller().meter().fpsAt(h.controller().lastElapsedUs()));
  for (int i = 0; i < 90; ++i) {
    h.screen.frameAt(h.screen.now() + 33'333);
    const std::string now =
        std::to_string(h.controller().meter().fpsAt(h.controller().lastElapsedUs()));
    const auto layers = sorted(redefined(engine));
    ASSERT_EQ(engine.lastDefinitions.size(), layers.size()) << "root sent again at frame " << i;
    if (now == shown) {
      EXPECT_EQ(layers, moving) << i;
      continue;
    }
    ++changes;
    shown = now;
    ASSERT_EQ(layers.size(), 3u) << i;
    for (const std::uint64_t layer : moving)
      EXPECT_NE(std::find(layers.begin(), layers.end(), layer), layers.end()) << i;
    EXPECT_NE(engine.drawnParagraph(now), nullptr);
  }
  EXPECT_GT(changes, 0);
  EXPECT_EQ(engine.unknownLayerDraws, 0);
}

TEST(VsyncAreaSmall, WithoutRoomForTheGraphEachFrameRepaintsTheBarsAlone) {
  // Inner area 632 x 252: the reading and the hint leave too low a band for the graph.
  testing::ProductHarness h{{680, 300}};
  h.show(FrameFeed(VsyncArea()));
  h.screen.advance(2'000'000);  // past the first second, whose count rises at each frame
  h.screen.frame();
  EXPECT_EQ(redefined(h.screen.engine).size(), 1u);
  EXPECT_EQ(h.screen.engine.lastDefinitions.size(), 1u);
  EXPECT_TRUE(h.screen.engine.commands(VL_LINE).empty());
}

}  // namespace
}  // namespace app::product
