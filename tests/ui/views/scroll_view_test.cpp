/*
 * Tests scrolling at two levels. Scenes shown in a Harness check where the blocks land, as
 * reported by named probes, and what the engine was told to draw after wheel input or growing
 * content. The thumb and the fades are also checked as plain functions of view size, content
 * height and offset. The scenes mostly put 140 of content in a view of 100, which gives a scroll
 * range of 0 to 40.
 */
#include "ui/views/scroll_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/ui/support/harness.h"
#include "ui/views/align.h"
#include "ui/views/flex.h"
#include "ui/views/sized_box.h"

namespace ui {
namespace {

using testing::Harness;
using testing::Probe;

// A scroll view in a box of the given height holding a block `top` high above one `bottom` high.
AnyView scene(Harness& h, float room, float top, float bottom, ScrollOptions options) {
  // The outer box fixes the room, while the Align inside it loosens the height again, so a view
  // with short content can come out lower than the room.
  return Align(
      Alignment::topLeft(),
      SizedBox(100, room,
               Align(Alignment::topLeft(),
                     Probe(h.probes, "view",
                           ScrollView(Column({Probe(h.probes, "top", SizedBox(100, top)),
                                              Probe(h.probes, "bottom", SizedBox(100, bottom))}),
                                      std::move(options))))));
}

TEST(RenderScrollView, KeepsTheAnchoredEndInView) {
  struct Case {
    const char* name;
    ScrollAnchor anchor;
    float top;
    float viewHeight;
    float topY;
    float bottomY;
  };
  // With 60 + 80 = 140 in a view of 100, resting at the end means an offset of 40: the top block
  // lies at -40 and the bottom one at 60 - 40 = 20. With 10 + 80 = 90 there is nothing to scroll
  // and the view shrinks to 90.
  const Case cases[] = {
      {"end anchor, content taller: the bottom block ends at the view's end", ScrollAnchor::end, 60,
       100, -40, 20},
      {"start anchor, content taller: the top block starts at the view's start",
       ScrollAnchor::start, 60, 100, 0, 60},
      {"end anchor, content shorter: the view is as tall as the content", ScrollAnchor::end, 10, 90,
       0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.show(scene(h, 100, c.top, 80, {.anchor = c.anchor}));
    EXPECT_EQ(h.rect("view").height, c.viewHeight);
    EXPECT_EQ(h.rect("top").y, c.topY);
    EXPECT_EQ(h.rect("bottom").y, c.bottomY);
  }
}

TEST(RenderScrollView, WheelMovesWithinTheRangeAndClipsTheContent) {
  Harness h;
  h.show(scene(h, 100, 60, 80, {.anchor = ScrollAnchor::end}));
  // The offset starts at 40, so 30 back leaves 10 and puts the top block at -10. The later, larger
  // moves are held to the range 0 to 40.
  h.wheel(50, 50, -30);  // towards the start
  h.frame();
  EXPECT_EQ(h.rect("top").y, -10);
  h.wheel(50, 50, -100);
  h.frame();
  EXPECT_EQ(h.rect("top").y, 0) << "stops at the start";
  h.wheel(50, 50, 500);
  h.frame();
  EXPECT_EQ(h.rect("bottom").y, 20) << "stops at the end";
  const auto clips = h.engine.commands(VL_CLIP_RRECT);
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].rect.height, 100);
}

TEST(RenderScrollView, KeepsItsDistanceFromTheAnchorWhenTheContentGrows) {
  Harness h;
  h.show(scene(h, 100, 60, 80, {.anchor = ScrollAnchor::end}));
  // Showing a tree of the same shape updates the existing view, so its scroll position carries
  // over. The content is now 170 and the end offset 70, which leaves the bottom block at 90 - 70 =
  // 20.
  h.show(scene(h, 100, 90, 80, {.anchor = ScrollAnchor::end}));
  EXPECT_EQ(h.rect("bottom").y, 20) << "resting at the end, it stays there";

  h.wheel(50, 50, -25);
  h.frame();
  // The content grows from 170 to 200, so the end offset goes from 70 to 100. Keeping 25 from the
  // end moves the offset from 45 to 75, and the bottom block stays at 120 - 75 = 45.
  h.show(scene(h, 100, 120, 80, {.anchor = ScrollAnchor::end}));
  EXPECT_EQ(h.rect("bottom").y, 45) << "25 above the end before, 25 above it after";
}

TEST(RenderScrollView, ReportsLeavingAndReachingItsAnchor) {
  // Declared before the harness, so it outlives the view whose callback writes to it.
  std::vector<bool> reports;
  Harness h;
  const auto options = [&] {
    return ScrollOptions{.anchor = ScrollAnchor::start,
                         .onScrolledAway = [&](bool away) { reports.push_back(away); }};
  };
  h.show(scene(h, 100, 60, 80, options()));
  // The offset goes to 10, then 20, then back to 0, the last move being held at the start. Only
  // crossing the anchor reports, so the second step adds nothing, and no frame is needed for a
  // report.
  h.wheel(50, 50, 10);
  h.wheel(50, 50, 10);
  h.wheel(50, 50, -50);
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
}

TEST(RenderScrollView, FillViewportStretchesShortContentToTheView) {
  for (const bool fill : {false, true}) {
    SCOPED_TRACE(fill ? "filling" : "not filling");
    Harness h;
    // The column asks for just its 30, so a height of 100 can only come from the view stretching
    // it.
    h.show(Align(
        Alignment::topLeft(),
        SizedBox(100, 100,
                 ScrollView(Probe(h.probes, "content",
                                  Column({SizedBox(100, 30)}, {.mainAxisSize = MainAxisSize::min})),
                            {.fillViewport = fill}))));
    EXPECT_EQ(h.rect("content").height, fill ? 100 : 30);
  }
}

TEST(ScrollThumb, LengthAndPlaceFollowTheVisibleShareAndTheOffset) {
  const ScrollIndicator indicator{.color = 0xFF000000u};
  struct Case {
    const char* name;
    float content;
    float offset;
    std::optional<Rect> thumb;
  };
  // A 50 × 200 view: the track runs from 2 to 198, the thumb 4 wide at x = 44.
  const Case cases[] = {
      {"content that fits has none", 200, 0, std::nullopt},
      {"half in view, at the start", 400, 0, Rect{44, 2, 4, 98}},
      {"half in view, half-way", 400, 100, Rect{44, 51, 4, 98}},
      {"half in view, at the end", 400, 200, Rect{44, 100, 4, 98}},
      {"a very long content keeps a visible thumb", 100000, 0, Rect{44, 2, 4, 24}},
  };
  // The track is 196 long. Half in view gives a thumb of 98, leaving 98 of travel, so an offset of
  // 100 out of 200 places it at 2 + 49 = 51. For 100000 of content the share would be about 0.4,
  // and the length is held at 24 instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto thumb = scrollThumb(indicator, {50, 200}, c.content, c.offset);
    // Stops the case on a mismatch, because both optionals are dereferenced below.
    ASSERT_EQ(thumb.has_value(), c.thumb.has_value());
    if (thumb) {
      EXPECT_FLOAT_EQ(thumb->x, c.thumb->x);
      EXPECT_FLOAT_EQ(thumb->y, c.thumb->y);
      EXPECT_FLOAT_EQ(thumb->width, c.thumb->width);
      EXPECT_FLOAT_EQ(thumb->height, c.thumb->height);
    }
  }
}

TEST(RenderScrollView, PaintsItsIndicatorOnlyWhileTheContentOverflows) {
  constexpr Color kThumb = 0xFF123456u;
  for (const float top : {10.0f, 60.0f}) {
    SCOPED_TRACE(top);
    Harness h;
    h.show(scene(h, 100, top, 80,
                 {.anchor = ScrollAnchor::end, .indicator = ScrollIndicator{.color = kThumb}}));
    const std::vector<VlCommand> thumbs = h.engine.fills(kThumb);
    // 80 is the bottom block: 10 + 80 fits in 100 and 60 + 80 does not.
    if (top + 80 <= 100) {
      EXPECT_TRUE(thumbs.empty());
      continue;
    }
    // 100 of 140 in view, resting at the end: the thumb ends at the track's end.
    ASSERT_EQ(thumbs.size(), 1u);
    // The track is 100 less 2 at each end, so 96 long, and the thumb takes 100/140 of it, about
    // 68.6.
    EXPECT_FLOAT_EQ(thumbs[0].rect.height, 96.0f * 100 / 140);
    EXPECT_FLOAT_EQ(thumbs[0].rect.y + thumbs[0].rect.height, 98);
  }
}

TEST(ScrollFades, ABandAtEachEdgeWhereTheContentGoesOnStrongerTheFartherItGoes) {
  const ScrollFade fade{.color = 0xFF204060u, .extent = 20};
  struct Case {
    const char* name;
    float view;
    float content;
    float offset;
    std::optional<std::uint32_t> topAlpha, bottomAlpha;  // unset: no band
    float extent;
  };
  // A 50-wide view.
  const Case cases[] = {
      {"content that fits has none", 200, 200, 0, std::nullopt, std::nullopt, 20},
      {"at the start: only below", 200, 400, 0, std::nullopt, 0xFF, 20},
      {"in the middle: both", 200, 400, 100, 0xFF, 0xFF, 20},
      {"at the end: only above", 200, 400, 200, 0xFF, std::nullopt, 20},
      {"5 of 20 from the end: a quarter below", 200, 400, 195, 0xFF, 0x40, 20},
      {"a view lower than two bands: each takes half", 30, 400, 100, 0xFF, 0xFF, 15},
  };
  // A band's alpha is the distance still to scroll over the extent, capped at full: 5 / 20 of 255
  // is 63.75, rounded to 0x40. In the view of 30, two bands of 20 would overlap, so each gets 15.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FadeBands bands = scrollFades(fade, {50, c.view}, c.content, c.offset);
    ASSERT_EQ(bands.top.has_value(), c.topAlpha.has_value());
    ASSERT_EQ(bands.bottom.has_value(), c.bottomAlpha.has_value());
    if (bands.top) {
      EXPECT_EQ(bands.top->rect, (Rect{0, 0, 50, c.extent}));
      // Puts the expected alpha in the top byte over the fade's own red, green and blue, for
      // example 0x40204060.
      EXPECT_EQ(bands.top->edge, (*c.topAlpha << 24) | 0x204060u);
      EXPECT_TRUE(bands.top->atTop);
    }
    if (bands.bottom) {
      EXPECT_EQ(bands.bottom->rect, (Rect{0, c.view - c.extent, 50, c.extent}));
      EXPECT_EQ(bands.bottom->edge, (*c.bottomAlpha << 24) | 0x204060u);
      EXPECT_FALSE(bands.bottom->atTop);
    }
  }
}

// The band is a gradient from the colour at the view's edge to the same colour, clear, inside,
// and follows every scroll.
TEST(RenderScrollView, PaintsItsFadeAtTheEdgeWhereTheContentGoesOn) {
  constexpr Color kBackground = 0xFFF0F0F0u;
  Harness h;
  h.show(scene(h, 100, 60, 80,
               {.anchor = ScrollAnchor::end, .fade = ScrollFade{.color = kBackground}}));
  std::vector<VlCommand> fades = h.engine.commands(VL_FILL_GRADIENT);
  // At rest at the end, 40 of content lies above and none below, so there is one band, at the top.
  // 40 exceeds the default extent of 24, so the edge has the full colour.
  ASSERT_EQ(fades.size(), 1u);
  EXPECT_EQ(fades[0].rect.y, 0);
  EXPECT_EQ(fades[0].rect.height, 24);
  EXPECT_EQ(fades[0].color, kBackground);
  EXPECT_EQ(fades[0].color2, kBackground & 0x00FFFFFFu);
  EXPECT_EQ(fades[0].y0, 0);
  EXPECT_EQ(fades[0].y1, 24);

  h.wheel(50, 50, -40);  // all the way to the start
  h.frame();
  fades = h.engine.commands(VL_FILL_GRADIENT);
  ASSERT_EQ(fades.size(), 1u);
  // At the start the band moves to the bottom, covering 76 to 100. The gradient's direction flips
  // with it: it runs from the view's edge at 100 up to 76, so the solid colour stays at the edge.
  EXPECT_EQ(fades[0].rect.y, 76);
  EXPECT_EQ(fades[0].y0, 100);
  EXPECT_EQ(fades[0].y1, 76);
}

}  // namespace
}  // namespace ui
