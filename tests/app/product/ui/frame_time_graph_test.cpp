#include "app/product/ui/frame_time_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/product/ui/frame_feed.h"
#include "app/product/ui/motion_layout.h"
#include "app/product/ui/vsync_area.h"
#include "tests/app/product/ui/product_harness.h"
#include "tests/ui/support/material_app.h"

namespace app::product {
namespace {

constexpr float kMargin = 24;  // the motion area's frame inside the window

// A line of the last frame in window coordinates (the fake engine resolves the layers).
struct Line {
  float x0, y0, x1, y1, width;
  std::uint32_t color;
};

// A frame's mark: a fill standing on the baseline; `x` is its centre.
struct Mark {
  float x, height, width;
  std::uint32_t color;
};

std::vector<Line> lines(const ui::testing::FakeEngine& engine) {
  std::vector<Line> out;
  for (const VlCommand& c : engine.commands(VL_LINE))
    out.push_back({c.x0, c.y0, c.x1, c.y1, c.width, c.color});
  return out;
}

const RenderMotionLayout* findLayout(const ui::RenderBox* box) {
  if (box == nullptr)
    return nullptr;
  if (const auto* layout = dynamic_cast<const RenderMotionLayout*>(box))
    return layout;
  for (const ui::RenderBox* child : box->children()) {
    if (const RenderMotionLayout* found = findLayout(child))
      return found;
  }
  return nullptr;
}

// The motion area alone in a window, with a meter that knows (or not) the display's rate.
struct GraphScreen {
  // 800 x 600: an inner area of 752 x 552, room for the graph.
  explicit GraphScreen(ui::Size window = {800, 600}, float devicePixelRatio = 1) : h(window) {
    h.screen.runner.metricsChanged(window.width, window.height, devicePixelRatio);
  }

  void show(double refreshHz, ui::ThemeMode mode = ui::ThemeMode::light) {
    theme = mode == ui::ThemeMode::light ? ::ui::testing::lightTheme() : ::ui::testing::darkTheme();
    h.controller().setRefreshRate(refreshHz);
    h.show(FrameFeed(VsyncArea()), mode);
    h.screen.frame();  // the ticker's first frame: the meter's stream starts here
  }
  void frames(std::int64_t intervalUs, int count) {
    for (int i = 0; i < count; ++i)
      h.screen.frameAt(h.screen.now() + intervalUs);
  }
  const ui::testing::FakeEngine& engine() const { return h.screen.engine; }
  const ui::ColorScheme& colors() const { return theme.colorScheme; }

  // The graph's box in window coordinates; empty while it is left out.
  ui::Rect graph() const {
    const RenderMotionLayout* layout = findLayout(h.screen.runner.rootRenderBox());
    EXPECT_NE(layout, nullptr);
    if (layout == nullptr)
      return {};
    const ui::Offset at = layout->globalOffset();
    const ui::Rect r = layout->graphRect();
    return {at.x + r.x, at.y + r.y, r.width, r.height};
  }
  // The plot is the graph less the label beside it: the baseline runs along its bottom.
  std::optional<Line> baseline() const {
    for (const Line& l : lines(engine())) {
      if (l.color == colors().outlineVariant && l.y0 == l.y1)
        return l;
    }
    return std::nullopt;
  }
  // The marks: narrow fills standing on the baseline.
  std::vector<Mark> marks() const {
    std::vector<Mark> out;
    const auto base = baseline();
    if (!base)
      return out;
    for (const VlCommand& f : engine().commands(VL_FILL_RRECT)) {
      if (f.rect.width < kGraphClipMarkerWidth &&
          std::abs(f.rect.y + f.rect.height - base->y0) < 1e-3f)
        out.push_back({f.rect.x + f.rect.width / 2, f.rect.height, f.rect.width, f.color});
    }
    return out;
  }
  std::vector<Line> dashes() const {
    std::vector<Line> out;
    for (const Line& l : lines(engine())) {
      if (l.color == colors().onSurfaceVariant && l.y0 == l.y1)
        out.push_back(l);
    }
    return out;
  }

  testing::ProductHarness h;
  ui::ThemeData theme = ::ui::testing::lightTheme();
};

TEST(FrameTimeGraph, ExpectedIntervalIsADashedLineAtAThirdOfTheScaleLabelledWithItsValue) {
  struct Case {
    double refreshHz;
    const char* label;
  };
  const Case cases[] = {
      {60, "16.7 ms"},
      {143.856, "7.0 ms"},  // 6.951 ms
      {240, "4.2 ms"},
      {50, "20.0 ms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GraphScreen g;
    g.show(c.refreshHz);
    g.frames(static_cast<std::int64_t>(1e6 / c.refreshHz), 30);

    const ui::Rect box = g.graph();
    ASSERT_GT(box.height, 0);
    const auto base = g.baseline();
    ASSERT_TRUE(base.has_value());
    EXPECT_FLOAT_EQ(base->y0, box.y + box.height);
    EXPECT_FLOAT_EQ(base->x0, box.x);

    // The scale is fixed at three expected intervals, whatever the rate.
    const float lineY = box.y + box.height * 2 / 3;
    const auto line = g.dashes();
    ASSERT_GT(line.size(), 10u);
    for (std::size_t i = 0; i < line.size(); ++i) {
      EXPECT_FLOAT_EQ(line[i].y0, lineY) << i;
      EXPECT_FLOAT_EQ(line[i].x0, box.x + static_cast<float>(i) * 10) << i;
      EXPECT_LE(line[i].x1 - line[i].x0, 6.0f) << i;
      EXPECT_GT(line[i].x1 - line[i].x0, 0.0f) << i;
    }
    EXPECT_LE(line.back().x1, base->x1) << "the dashes end with the plot";
    EXPECT_GE(line.back().x0 + 10, base->x1) << "and run all along it";

    const auto* label = g.engine().drawnParagraph(c.label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->color, g.colors().onSurfaceVariant);
    const auto at = g.engine().textPosition(c.label);
    ASSERT_TRUE(at.has_value());
    EXPECT_FLOAT_EQ(at->x + label->metrics.width, box.x + box.width) << "at the right end";
    EXPECT_GE(at->x, base->x1) << "beside the plot, not over it";
    EXPECT_FLOAT_EQ(at->y + label->metrics.height / 2, lineY) << "centred on the line";
  }
}

TEST(FrameTimeGraph, MarksStandOnTheBaselineAtTheirIntervalNewestAtTheRight) {
  GraphScreen g;
  g.show(60);
  g.frames(16'667, 60);
  struct Case {
    std::int64_t intervalUs;
    bool late;
    bool clipped;
    const char* why;
  };
  // Expected interval 16 666.7 µs: late beyond 25 000, the scale ends at 50 000.
  const Case cases[] = {
      {25'000, false, false, "exactly 1.5 intervals is not late"},
      {25'100, true, false, "just beyond 1.5 intervals"},
      {33'333, true, false, "a dropped frame"},
      {50'000, true, false, "exactly the top of the scale"},
      {90'000, true, true, "beyond the scale"},
  };
  std::vector<std::int64_t> at;  // each case's frame time
  for (const Case& c : cases) {
    g.frames(c.intervalUs, 1);
    at.push_back(g.h.screen.now());
    g.frames(16'667, 20);
  }

  const auto base = g.baseline();
  ASSERT_TRUE(base.has_value());
  const float plotWidth = base->x1 - base->x0;
  const float height = g.graph().height;
  const float bottom = base->y0;
  const auto& colors = g.colors();
  const auto found = g.marks();
  const auto fills = g.engine().commands(VL_FILL_RRECT);
  const std::int64_t newest = g.h.screen.now();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.why);
    const float x = base->x1 - static_cast<float>(newest - at[i]) / 3e6f * plotWidth;
    // The frame's own slot and those its interval spanned before it stand as high; the frame
    // after it is lower.
    const Mark* mark = nullptr;
    for (const Mark& m : found) {
      if (std::abs(m.x - x) <= 4 && (mark == nullptr || m.height > mark->height))
        mark = &m;
    }
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->color, c.late ? colors.error : colors.primary);
    const float expectedHeight =
        c.clipped ? height : height * static_cast<float>(c.intervalUs) / 50'000.0f;
    EXPECT_NEAR(mark->height, expectedHeight, 1e-3);
    const bool capped = std::any_of(fills.begin(), fills.end(), [&](const VlCommand& f) {
      return f.color == colors.error && f.rect.width == kGraphClipMarkerWidth &&
             std::abs(f.rect.y - (bottom - height)) < 1e-3 &&
             std::abs(f.rect.x + f.rect.width / 2 - x) <= 4;
    });
    EXPECT_EQ(capped, c.clipped);
  }

  // The 90 ms frame spans several slots, all at the top of the scale; one cap says it ran off.
  EXPECT_EQ(std::count_if(fills.begin(), fills.end(),
                          [&](const VlCommand& f) {
                            return f.color == colors.error && f.rect.width == kGraphClipMarkerWidth;
                          }),
            1);

  // Frames on time are the theme's primary colour, and the newest stands at the right edge.
  const auto last = std::max_element(found.begin(), found.end(),
                                     [](const Mark& a, const Mark& b) { return a.x < b.x; });
  ASSERT_NE(last, found.end());
  EXPECT_NEAR(last->x, base->x1, 6) << "in the last slot";
  EXPECT_EQ(last->color, colors.primary);
  EXPECT_NEAR(last->height, height * 16'667 / 50'000.0f, 1e-3);
}

TEST(FrameTimeGraph, FramesInOneSlotShowAsOneMarkOfTheLongest) {
  for (const float ratio : {1.0f, 2.0f}) {
    SCOPED_TRACE(ratio);
    GraphScreen g({800, 600}, ratio);
    g.show(360);
    // Three seconds at 360 Hz, denser than the slots; one of the frames late.
    g.frames(2'778, 500);
    g.frames(5'000, 1);
    g.frames(2'778, 580);
    ASSERT_GE(g.h.controller().meter().samples().size(), 1000u);

    const auto base = g.baseline();
    ASSERT_TRUE(base.has_value());
    const auto found = g.marks();
    ASSERT_FALSE(found.empty());
    // A slot is its mark and one device pixel beside it.
    const float slot = found.front().width + 1 / ratio;
    EXPECT_GE(slot * ratio, kGraphMinSlotPixels);
    const auto slots = static_cast<std::size_t>(std::floor((base->x1 - base->x0) / slot));
    EXPECT_LE(found.size(), static_cast<std::size_t>(kGraphMaxMarks));
    EXPECT_GE(found.size(), slots * 9 / 10) << "every slot holds a frame";
    std::vector<float> xs;
    for (const Mark& m : found) {
      EXPECT_FLOAT_EQ(m.width, found.front().width);
      xs.push_back(m.x);
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 1; i < xs.size(); ++i)
      EXPECT_GE(xs[i] - xs[i - 1], slot - 1e-3f) << "one mark per slot, apart";
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                            [&](const Mark& m) { return m.color == g.colors().error; }),
              1)
        << "the late frame wins its slot";
  }
}

TEST(FrameTimeGraph, TheToolsOwnLongFrameIsNoMark) {
  GraphScreen g;
  g.show(60);
  g.frames(16'667, 90);
  // A frame rebuilt by the tool, 300 ms long, then steady frames again.
  g.h.measurement().markOwnFrame();
  g.frames(300'000, 1);
  g.frames(16'667, 60);
  const auto found = g.marks();
  ASSERT_FALSE(found.empty());
  for (const Mark& m : found)
    EXPECT_NE(m.color, g.colors().error) << "at " << m.x;
}

TEST(FrameTimeGraph, OnlyTheBaselineUntilTheMeterKnowsWhatToExpect) {
  GraphScreen g;
  g.show(0);  // no rate reported: the median of the last second, once there are frames
  ASSERT_TRUE(g.baseline().has_value());
  EXPECT_EQ(lines(g.engine()).size(), 1u);
  EXPECT_EQ(g.engine().drawnTexts().size(), 3u) << "the number, its caption and the hint";

  g.frames(20'000, 10);
  EXPECT_FALSE(g.dashes().empty());
  // Ten frames 3.7 px apart: a mark for each, and one for each slot between them.
  const auto marks = g.marks();
  EXPECT_GE(marks.size(), 10u);
  for (std::size_t i = 1; i < marks.size(); ++i)
    EXPECT_NEAR(marks[i].x - marks[i - 1].x, 3, 1e-3) << "no gap";
  EXPECT_NE(g.engine().drawnParagraph("20.0 ms"), nullptr);
}

TEST(FrameTimeGraph, ColorsComeFromTheTheme) {
  for (const ui::ThemeMode mode : {ui::ThemeMode::light, ui::ThemeMode::dark}) {
    SCOPED_TRACE(mode == ui::ThemeMode::light ? "light" : "dark");
    GraphScreen g;
    g.show(60, mode);
    g.frames(16'667, 20);
    g.frames(40'000, 1);
    g.frames(16'667, 5);

    const auto& colors = g.colors();
    // The marks on time and late; the lines, the baseline and the dashed one.
    std::vector<std::uint32_t> marks, strokes;
    for (const Mark& m : g.marks())
      marks.push_back(m.color);
    for (const Line& l : lines(g.engine()))
      strokes.push_back(l.color);
    std::sort(marks.begin(), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    std::sort(strokes.begin(), strokes.end());
    strokes.erase(std::unique(strokes.begin(), strokes.end()), strokes.end());
    auto sorted = [](std::vector<std::uint32_t> v) {
      std::sort(v.begin(), v.end());
      return v;
    };
    EXPECT_EQ(marks, sorted({colors.primary, colors.error}));
    EXPECT_EQ(strokes, sorted({colors.onSurfaceVariant, colors.outlineVariant}));
    const auto* label = g.engine().drawnParagraph("16.7 ms");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->color, colors.onSurfaceVariant);
  }
}

// Where the number, its caption and the hint stand without any graph: the reading centred in
// the area, the hint along its bottom.
struct Reading {
  ui::Offset number, caption, hint;
};

Reading readingWithoutGraph(const ui::testing::FakeEngine& engine, ui::Size window,
                            const std::string& number, const std::string& caption,
                            const std::string& hint) {
  const float innerW = window.width - 2 * kMargin;
  const float innerH = window.height - 2 * kMargin;
  const auto* n = engine.drawnParagraph(number);
  const auto* c = engine.drawnParagraph(caption);
  const auto* t = engine.drawnParagraph(hint);
  if (n == nullptr || c == nullptr || t == nullptr)
    return {};
  const float top = kMargin + (innerH - n->metrics.height - c->metrics.height) / 2;
  return {
      {kMargin + (innerW - n->metrics.width) / 2, top},
      {kMargin + (innerW - c->metrics.width) / 2, top + n->metrics.height},
      {kMargin + kHintSideInset, kMargin + innerH - kHintBottomInset - t->metrics.height},
  };
}

TEST(FrameTimeGraphLayout, LeftOutWhereItDoesNotFitAndNothingElseMovesForIt) {
  struct Case {
    ui::Size window;
    bool shown;
    const char* why;
  };
  const Case cases[] = {
      {{800, 600}, true, "room to spare"},
      {{800, 300}, false, "too low"},
      {{250, 600}, false, "too narrow beside the vertical bar"},
      {{1100, 900}, true, "no taller than its most"},
  };
  const AppStrings& en = appStringsFor(app::core::MirzolLocale::en);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    testing::ProductHarness h{c.window};
    h.controller().setRefreshRate(60);
    h.show(VsyncArea());
    h.screen.advance(500'000);
    const auto& engine = h.screen.engine;

    const RenderMotionLayout* layout = findLayout(h.screen.runner.rootRenderBox());
    ASSERT_NE(layout, nullptr);
    const ui::Rect box = layout->graphRect();
    EXPECT_EQ(box.height > 0, c.shown);
    EXPECT_EQ(engine.drawnParagraph("16.7 ms") != nullptr, c.shown);
    EXPECT_EQ(engine.commands(VL_LINE).empty(), !c.shown);
    if (c.shown) {
      EXPECT_GE(box.height, kGraphMinHeight);
      EXPECT_LE(box.height, kGraphMaxHeight);
      EXPECT_FLOAT_EQ(box.x, kGraphSideInset);
      EXPECT_FLOAT_EQ(box.width, c.window.width - 2 * kMargin - 2 * kGraphSideInset);
    }

    const int fps = h.controller().meter().fpsAt(h.controller().lastElapsedUs());
    const std::string number = std::to_string(fps);
    const std::string caption = en.fpsLine(fps);
    const std::string hint(en.stripeHint());
    const Reading expected = readingWithoutGraph(engine, c.window, number, caption, hint);
    for (const auto& [text, want] :
         {std::pair{number, expected.number}, std::pair{caption, expected.caption},
          std::pair{hint, expected.hint}}) {
      const auto at = engine.textPosition(text);
      ASSERT_TRUE(at.has_value()) << text;
      EXPECT_FLOAT_EQ(at->x, want.x) << text;
      EXPECT_FLOAT_EQ(at->y, want.y) << text;
    }
    if (c.shown) {
      const float captionBottom =
          expected.caption.y + engine.drawnParagraph(caption)->metrics.height;
      EXPECT_GE(kMargin + box.y, captionBottom + kGraphGap);
      EXPECT_LE(kMargin + box.y + box.height, expected.hint.y - kGraphGap);
    }
  }
}

TEST(FrameTimeGraphLayout, ComesAndGoesAsTheWindowGrowsAndShrinks) {
  GraphScreen g({800, 300});
  g.show(60);
  g.frames(16'667, 30);
  EXPECT_TRUE(g.engine().commands(VL_LINE).empty());

  for (const float height : {600.0f, 300.0f, 600.0f}) {
    SCOPED_TRACE(height);
    g.h.screen.runner.metricsChanged(800, height, 1);
    g.frames(16'667, 6);
    const bool room = height > 300;
    EXPECT_EQ(g.engine().commands(VL_LINE).empty(), !room);
    EXPECT_EQ(g.engine().drawnParagraph("16.7 ms") != nullptr, room);
    // The frames it was left out for are there all the same.
    EXPECT_EQ(g.marks().size() > 30, room);
  }
  EXPECT_EQ(g.engine().unknownLayerDraws, 0);
  EXPECT_EQ(g.engine().staleDefinitions, 0);
}

}  // namespace
}  // namespace app::product
