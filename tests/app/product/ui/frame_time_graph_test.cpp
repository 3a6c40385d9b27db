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
#include "tests/ui/support/render_tree.h"
#include "ui/theme/color_utils.h"
#include "ui/theme/contrast.h"

namespace app::product {
namespace {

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

std::vector<Line> asLines(const std::vector<VlCommand>& commands) {
  std::vector<Line> out;
  for (const VlCommand& c : commands)
    out.push_back({c.x0, c.y0, c.x1, c.y1, c.width, c.color});
  return out;
}

std::vector<Line> lines(const ui::testing::FakeEngine& engine) {
  return asLines(engine.commands(VL_LINE));
}

const RenderMotionLayout* findLayout(const ui::RenderBox* root) {
  return ui::testing::findRenderBox<RenderMotionLayout>(root);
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
  // The newest frame's time as the meter took it: the slots follow it.
  std::int64_t newest() { return h.controller().meter().samples().back().timestampUs; }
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
  // The graph's own layer: the repaint boundary the motion layout places last.
  std::uint64_t graphLayer() const {
    const RenderMotionLayout* layout = findLayout(h.screen.runner.rootRenderBox());
    EXPECT_NE(layout, nullptr);
    if (layout == nullptr || layout->children().size() != 4)
      return 0;
    return ui::testing::FakeEngine::layerOf(*layout->children()[3]);
  }
  // The lines and fills the graph's layer drew in the last frame, in window coordinates.
  std::vector<Line> graphLines() const {
    return asLines(engine().commandsFrom(graphLayer(), VL_LINE));
  }
  std::vector<VlCommand> graphFills() const {
    return engine().commandsFrom(graphLayer(), VL_FILL_RRECT);
  }
  // The plot is the graph less the label beside it: the baseline, its first line, runs along
  // its bottom.
  std::optional<Line> baseline() const {
    const auto drawn = graphLines();
    if (drawn.empty())
      return std::nullopt;
    return drawn.front();
  }
  // The marks: the graph's fills standing on the baseline.
  std::vector<Mark> marks() const {
    std::vector<Mark> out;
    const auto base = baseline();
    if (!base)
      return out;
    for (const VlCommand& f : graphFills()) {
      if (std::abs(f.rect.y + f.rect.height - base->y0) < 1e-3f)
        out.push_back({f.rect.x + f.rect.width / 2, f.rect.height, f.rect.width, f.color});
    }
    return out;
  }
  // The dashed line at the expected interval: the graph's lines after the baseline.
  std::vector<Line> dashes() const {
    auto drawn = graphLines();
    if (!drawn.empty())
      drawn.erase(drawn.begin());
    return drawn;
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
    EXPECT_FLOAT_EQ(base->y1, base->y0);
    EXPECT_FLOAT_EQ(base->x0, box.x);

    // The scale is fixed at three expected intervals, whatever the rate.
    const float lineY = box.y + box.height * static_cast<float>(1 - 1 / kGraphScaleIntervals);
    constexpr float kDashStep = kGraphDashLength + kGraphDashGap;
    const auto line = g.dashes();
    ASSERT_GT(line.size(), 10u);
    for (std::size_t i = 0; i < line.size(); ++i) {
      EXPECT_FLOAT_EQ(line[i].y0, lineY) << i;
      EXPECT_FLOAT_EQ(line[i].y1, lineY) << i;
      EXPECT_FLOAT_EQ(line[i].x0, box.x + static_cast<float>(i) * kDashStep) << i;
      EXPECT_LE(line[i].x1 - line[i].x0, kGraphDashLength) << i;
      EXPECT_GT(line[i].x1 - line[i].x0, 0.0f) << i;
    }
    EXPECT_LE(line.back().x1, base->x1) << "the dashes end with the plot";
    EXPECT_GE(line.back().x0 + kDashStep, base->x1) << "and run all along it";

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

TEST(FrameTimeGraph, MarksStandOnTheBaselineAtTheirIntervalInTheSlotTheirTimeFallsIn) {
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
  const double scaleUs = kGraphScaleIntervals * 1e6 / 60;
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
    at.push_back(g.newest());
    g.frames(16'667, 20);
  }

  const auto base = g.baseline();
  ASSERT_TRUE(base.has_value());
  const GraphSlots slots = graphSlotsFor(base->x1 - base->x0, 1);
  const auto centreOf = [&](std::int64_t timeUs) {
    const auto slot = static_cast<float>(graphSlotAt(timeUs, slots.count));
    return base->x0 + (slot + 0.5f) * static_cast<float>(slots.pixels) - 0.5f;
  };
  const float height = g.graph().height;
  const float bottom = base->y0;
  const auto& colors = g.colors();
  const auto found = g.marks();
  const auto fills = g.graphFills();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.why);
    const float x = centreOf(at[i]);
    const auto mark = std::find_if(found.begin(), found.end(),
                                   [&](const Mark& m) { return std::abs(m.x - x) < 1e-3f; });
    ASSERT_NE(mark, found.end());
    EXPECT_EQ(mark->color, c.late ? colors.error : colors.primary);
    const float expectedHeight =
        c.clipped ? height
                  : static_cast<float>(height * static_cast<double>(c.intervalUs) / scaleUs);
    EXPECT_NEAR(mark->height, expectedHeight, 1e-3);
    const bool capped = std::any_of(fills.begin(), fills.end(), [&](const VlCommand& f) {
      return f.color == colors.error && f.rect.width == kGraphClipMarkerWidth &&
             std::abs(f.rect.y - (bottom - height)) < 1e-3 &&
             std::abs(f.rect.x + f.rect.width / 2 - x) < 1e-3;
    });
    EXPECT_EQ(capped, c.clipped);
  }

  // The 90 ms frame spans several slots, all at the top of the scale; one cap says it ran off.
  const auto top = std::count_if(found.begin(), found.end(), [&](const Mark& m) {
    return m.color == colors.error && std::abs(m.height - height) < 1e-3f;
  });
  EXPECT_GE(top, 5) << "90 ms over slots of 15.6 ms";
  EXPECT_EQ(std::count_if(fills.begin(), fills.end(),
                          [&](const VlCommand& f) {
                            return f.color == colors.error && f.rect.width == kGraphClipMarkerWidth;
                          }),
            1);

  // The newest frame stands in its own slot, in the theme's primary colour, with the empty
  // gap of the sweep right after it.
  const float newest = centreOf(g.newest());
  const auto last = std::find_if(found.begin(), found.end(),
                                 [&](const Mark& m) { return std::abs(m.x - newest) < 1e-3f; });
  ASSERT_NE(last, found.end());
  EXPECT_EQ(last->color, colors.primary);
  EXPECT_NEAR(last->height, height * 16'667 / scaleUs, 1e-3);
  const auto step = static_cast<float>(slots.pixels);
  const float gapEnd = newest + static_cast<float>(graphSweepGap(slots.count)) * step;
  for (const Mark& m : found)
    EXPECT_FALSE(m.x > newest + step / 2 && m.x < gapEnd + step / 2) << "in the gap at " << m.x;
}

// At every frame the sweep writes the newest slot, left to right, and clears what lies ahead of
// it; at the right end it starts again at the left.
TEST(FrameTimeGraph, TheSweepStartsAgainAtTheLeftAndOverwritesTheOldest) {
  GraphScreen g;
  g.show(60);
  g.frames(16'667, 60);
  const auto base = g.baseline();
  ASSERT_TRUE(base.has_value());
  const GraphSlots slots = graphSlotsFor(base->x1 - base->x0, 1);
  const auto step = static_cast<float>(slots.pixels);
  const std::size_t gap = graphSweepGap(slots.count);
  // A late frame in the last slots before the sweep wraps, then one just after it.
  for (int i = 0; i < 1000 && graphSlotAt(g.newest() + 40'000, slots.count) < slots.count - 3; ++i)
    g.frames(16'667, 1);
  g.frames(40'000, 1);
  const std::size_t before = graphSlotAt(g.newest(), slots.count);
  g.frames(16'667, 3);
  g.frames(40'000, 1);
  const std::size_t after = graphSlotAt(g.newest(), slots.count);
  g.frames(16'667, 2);
  ASSERT_GE(before, slots.count - 3);
  ASSERT_LT(after, gap);

  const auto slotOf = [&](const Mark& m) {
    return static_cast<std::size_t>((m.x - base->x0) / step);
  };
  std::vector<std::uint32_t> byslot(slots.count, 0);
  for (const Mark& m : g.marks())
    byslot[slotOf(m)] = m.color;
  EXPECT_EQ(byslot[before], g.colors().error) << "the last slot";
  EXPECT_EQ(byslot[after], g.colors().error) << "written again from the left";
  const std::size_t newest = graphSlotAt(g.newest(), slots.count);
  for (std::size_t i = 0; i < slots.count; ++i) {
    const std::size_t ahead = (i + slots.count - newest) % slots.count;
    EXPECT_EQ(byslot[i] == 0, ahead >= 1 && ahead <= gap) << "slot " << i;
  }

  // Three seconds on, both late frames are overwritten by frames on time.
  g.frames(16'667, static_cast<int>(FpsMeter::kWindowUs / 16'667));
  for (const Mark& m : g.marks())
    EXPECT_EQ(m.color, g.colors().primary) << "at " << m.x;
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

// The graph is recorded again only when a slot it shows changed: at 360 Hz several frames fall
// in one slot and, steady, repeat its longest interval, so most frames send nothing of it.
TEST(FrameTimeGraph, RecordedAgainOnlyWhenASlotChanged) {
  GraphScreen g;
  g.show(360);
  g.frames(2'778, 1200);  // the window full
  const auto base = g.baseline();
  ASSERT_TRUE(base.has_value());
  const GraphSlots slots = graphSlotsFor(base->x1 - base->x0, 1);
  const auto graphRecorded = [&g] { return g.engine().redefined(g.graphLayer()); };
  int recorded = 0;
  constexpr int kFrames = 360;
  for (int i = 0; i < kFrames; ++i) {
    g.frames(2'778, 1);
    recorded += graphRecorded() ? 1 : 0;
  }
  // One second moves the sweep across a third of the slots.
  const auto advanced = static_cast<int>(slots.count / 3);
  EXPECT_LE(recorded, advanced + 3);
  EXPECT_GE(recorded, advanced - 3);
  // What is shown is still every slot but the gap.
  EXPECT_EQ(g.marks().size(), slots.count - graphSweepGap(slots.count));

  // A late frame inside a slot already written is recorded at once.
  g.frames(2'778, 1);
  g.frames(8'000, 1);
  EXPECT_TRUE(graphRecorded());
  const auto marks = g.marks();
  EXPECT_EQ(std::count_if(marks.begin(), marks.end(),
                          [&](const Mark& m) { return m.color == g.colors().error; }),
            1);
}

// A long interval the tool made itself is drawn, so a stutter it caused is seen, but in a colour
// of its own, apart from what the display did: never the late colour, its cap neither.
TEST(FrameTimeGraph, TheToolsOwnLongFrameIsMarkedInItsOwnColourNeverAsLate) {
  GraphScreen g;
  g.show(60);
  g.frames(16'667, 90);
  // A frame rebuilt by the tool, 300 ms long, then steady frames again.
  g.h.measurement().markOwnFrame();
  g.frames(300'000, 1);
  const std::int64_t own = g.newest();
  g.frames(16'667, 60);

  const auto base = g.baseline();
  ASSERT_TRUE(base.has_value());
  const GraphSlots slots = graphSlotsFor(base->x1 - base->x0, 1);
  const float height = g.graph().height;
  const auto& colors = g.colors();
  std::size_t ownMarks = 0;
  for (const Mark& m : g.marks()) {
    EXPECT_NE(m.color, colors.error) << "at " << m.x;
    if (m.color == colors.outline) {
      ++ownMarks;
      EXPECT_FLOAT_EQ(m.height, height) << "300 ms is beyond the scale";
    }
  }
  // 300 ms over slots of 15.6 ms: its own slot and those it spanned.
  EXPECT_GE(ownMarks, 19u);
  EXPECT_LE(ownMarks, 20u);
  const auto fills = g.graphFills();
  const float x = base->x0 +
                  (static_cast<float>(graphSlotAt(own, slots.count)) + 0.5f) *
                      static_cast<float>(slots.pixels) -
                  0.5f;
  EXPECT_EQ(std::count_if(fills.begin(), fills.end(),
                          [&](const VlCommand& f) {
                            return f.rect.width == kGraphClipMarkerWidth &&
                                   std::abs(f.rect.x + f.rect.width / 2 - x) < 1e-3f &&
                                   f.color == colors.outline;
                          }),
            1)
      << "one cap, over its own slot";
  // Seen as a late frame, and counted as the tool's own, none of the display's.
  EXPECT_EQ(g.h.controller().meter().lateFrames(), 1);
  EXPECT_EQ(g.h.controller().meter().ownLateFrames(), 1);
}

// Every mark is a graphic that carries meaning: 3:1 against the motion area it stands on, the
// tool's own as much as the display's, and its colour apart from theirs.
TEST(FrameTimeGraph, EveryMarkColourStandsOutFromTheAreaInBothThemes) {
  for (const ui::ThemeData& theme : {::ui::testing::lightTheme(), ::ui::testing::darkTheme()}) {
    const ui::ColorScheme& c = theme.colorScheme;
    const double ground = ui::lstarFromArgb(c.surfaceContainerLow);
    for (const std::uint32_t mark : {c.primary, c.error, c.outline})
      EXPECT_GE(ui::contrast::ratioOfTones(ui::lstarFromArgb(mark), ground), 3.0)
          << std::hex << mark << " on " << c.surfaceContainerLow;
    EXPECT_NE(c.outline, c.primary);
    EXPECT_NE(c.outline, c.error);
  }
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
  const auto base = g.baseline();
  ASSERT_TRUE(base.has_value());
  const double slot = graphSlotsFor(base->x1 - base->x0, 1).pixels;
  EXPECT_EQ(slot, kGraphMinSlotPixels);
  for (std::size_t i = 1; i < marks.size(); ++i)
    EXPECT_NEAR(marks[i].x - marks[i - 1].x, slot, 1e-3) << "no gap";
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
    EXPECT_NE(colors.outline, colors.primary);
    EXPECT_EQ(strokes, sorted({colors.onSurfaceVariant, colors.outlineVariant}));
    const auto* label = g.engine().drawnParagraph("16.7 ms");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->color, colors.onSurfaceVariant);
  }
}

// Folding the frames in one at a time, as the graph does at every frame, leaves the slots a
// fold of the meter's whole window would: nothing is lost or doubled between frames, however
// the frames fall against the slots, across wrap-arounds and long gaps.
TEST(FrameTimeSweep, FoldingFrameByFrameMatchesFoldingTheWindowAtOnce) {
  struct Case {
    std::size_t slots;
    std::int64_t intervalUs;
    const char* why;
  };
  const Case cases[] = {
      {193, 16'667, "60 Hz, about a slot per frame"},
      {193, 2'778, "360 Hz, several frames per slot"},
      {97, 6'944, "144 Hz on a narrow plot"},
      {200, 50'000, "20 Hz, frames spanning slots"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    FpsMeter meter;
    FrameTimeSweep sweep;
    std::int64_t t = 1'000'000;
    meter.addFrame(t);
    for (int i = 0; i < 2000; ++i) {
      // Now and then late, long, the tool's own, or a pause of several slots.
      std::int64_t interval = c.intervalUs;
      if (i % 37 == 5)
        interval = c.intervalUs * 2 + 700;
      if (i % 211 == 17)
        interval = 120'000;
      t += interval;
      meter.addFrame(t, i % 173 == 3);
      if (i % 5 != 4)  // not every frame painted
        sweep.update(meter.samples(), c.slots);
    }
    sweep.update(meter.samples(), c.slots);
    FrameTimeSweep fresh;
    fresh.update(meter.samples(), c.slots);
    // The oldest frame held spans back in the first, not in the second: compare from its slot.
    const std::size_t oldest = graphSlotAt(meter.samples().front().timestampUs, c.slots);
    const std::size_t newest = graphSlotAt(t, c.slots);
    ASSERT_EQ(sweep.count(), c.slots);
    for (std::size_t k = 0; k < c.slots; ++k) {
      const std::size_t i = (oldest + k) % c.slots;
      EXPECT_EQ(sweep.inGap(i), fresh.inGap(i)) << i;
      if (!sweep.inGap(i)) {
        EXPECT_EQ(sweep.slot(i), fresh.slot(i)) << "slot " << i;
      }
      if (i == newest)
        break;
    }
    EXPECT_GT(sweep.slot(newest).displayUs + sweep.slot(newest).ownUs, 0);
  }
}

// Another size or scale cuts the plot into other slots: the graph is drawn anew from the meter's
// window, every slot full again, none left from the old cut.
TEST(FrameTimeGraphLayout, AResizeDrawsTheWholeWindowAnewInTheNewSlots) {
  GraphScreen g;
  g.show(60);
  g.frames(16'667, 200);
  const auto slotsNow = [&g] {
    const auto base = g.baseline();
    return base ? graphSlotsFor(base->x1 - base->x0, 1) : GraphSlots{};
  };
  const GraphSlots before = slotsNow();
  g.h.screen.runner.metricsChanged(1000, 600, 1);
  g.frames(16'667, 1);
  const GraphSlots after = slotsNow();
  ASSERT_NE(after.count, before.count);
  const auto marks = g.marks();
  EXPECT_EQ(marks.size(), after.count - graphSweepGap(after.count));
  for (const Mark& m : marks) {
    const float slot = (m.x + 0.5f - g.baseline()->x0) / static_cast<float>(after.pixels) - 0.5f;
    EXPECT_NEAR(slot, std::round(slot), 1e-3) << "at " << m.x;
    EXPECT_FLOAT_EQ(m.width, static_cast<float>(after.pixels) - 1);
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
  const float innerW = window.width - 2 * kMotionAreaMargin;
  const float innerH = window.height - 2 * kMotionAreaMargin;
  const auto* n = engine.drawnParagraph(number);
  const auto* c = engine.drawnParagraph(caption);
  const auto* t = engine.drawnParagraph(hint);
  if (n == nullptr || c == nullptr || t == nullptr)
    return {};
  const float top = kMotionAreaMargin + (innerH - n->metrics.height - c->metrics.height) / 2;
  return {
      {kMotionAreaMargin + (innerW - n->metrics.width) / 2, top},
      {kMotionAreaMargin + (innerW - c->metrics.width) / 2, top + n->metrics.height},
      {kMotionAreaMargin + kHintSideInset,
       kMotionAreaMargin + innerH - kHintBottomInset - t->metrics.height},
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
      EXPECT_FLOAT_EQ(box.width, c.window.width - 2 * kMotionAreaMargin - 2 * kGraphSideInset);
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
      EXPECT_GE(kMotionAreaMargin + box.y, captionBottom + kGraphGap);
      EXPECT_LE(kMotionAreaMargin + box.y + box.height, expected.hint.y - kGraphGap);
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
