#include "ui/material/tooltip.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/support/harness.h"
#include "tests/ui/support/material_app.h"
#include "ui/views/align.h"
#include "ui/views/decorated_box.h"
#include "ui/views/sized_box.h"

namespace ui {
namespace {

using testing::Harness;
using testing::materialApp;
using testing::Probe;

// A 40 × 40 anchor with a tooltip, placed at `alignment` in an 800 × 600 window.
AnyView scene(Harness& h, Alignment alignment, std::string message = "Switch to dark mode") {
  return materialApp(Align(
      alignment,
      Tooltip(std::move(message),
              Probe(h.probes, "anchor", DecoratedBox({.color = 0xFF000000u}, SizedBox(40, 40))))));
}

TEST(Tooltip, AppearsOnlyAfterThePointerRestsForTheHoverDelay) {
  Harness h;
  h.show(scene(h, Alignment::center()));
  const Rect anchor = h.rect("anchor");
  h.move(anchor.x + 20, anchor.y + 20);
  h.frame();  // the first frame after entering counts as zero
  h.advance(Tooltip::kHoverDelayUs - 20'000);
  EXPECT_FALSE(h.engine.textPosition("Switch to dark mode").has_value());
  h.advance(20'000);
  EXPECT_TRUE(h.engine.textPosition("Switch to dark mode").has_value());
}

TEST(Tooltip, GoesAwayWhenThePointerLeavesOrPresses) {
  for (const bool press : {false, true}) {
    SCOPED_TRACE(press ? "press" : "leave");
    Harness h;
    h.show(scene(h, Alignment::center()));
    const Rect anchor = h.rect("anchor");
    h.move(anchor.x + 20, anchor.y + 20);
    h.advance(Tooltip::kHoverDelayUs + 50'000);
    ASSERT_TRUE(h.engine.textPosition("Switch to dark mode").has_value());
    if (press) {
      h.down(anchor.x + 20, anchor.y + 20);
    } else {
      h.move(10, 10);
    }
    h.frame();
    EXPECT_FALSE(h.engine.textPosition("Switch to dark mode").has_value());
  }
}

TEST(Tooltip, SitsBelowItsAnchorInsideTheWindow) {
  struct Case {
    const char* name;
    Alignment alignment;
    bool below;
  };
  const Case cases[] = {
      {"centre: below, centred", Alignment::center(), true},
      {"right edge: pulled inside", Alignment::topRight(), true},
      {"bottom edge: above instead", Alignment::bottomCenter(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    const std::string message = "A fairly long tooltip message";
    h.show(scene(h, c.alignment, message));
    const Rect anchor = h.rect("anchor");
    h.move(anchor.x + 20, anchor.y + 20);
    h.advance(Tooltip::kHoverDelayUs + 50'000);
    // The label: the message (12 px characters half as wide) in padding of 8 and 4.
    const auto text = h.engine.textPosition(message);
    ASSERT_TRUE(text.has_value());
    const float width = 0.5f * 12 * static_cast<float>(message.size()) + 16;
    const float left = text->x - 8;
    EXPECT_GE(left, 8);
    EXPECT_LE(left + width, 800 - 8);
    if (c.below) {
      EXPECT_GE(text->y, anchor.bottom() + Tooltip::kGap);
    } else {
      EXPECT_LE(text->y, anchor.top() - Tooltip::kGap);
    }
  }
}

// The label's horizontal centre, from the message's place (12 px characters half as wide, padding
// 8).
float labelCentre(const Harness& h, const std::string& message) {
  const auto text = h.engine.textPosition(message);
  EXPECT_TRUE(text.has_value());
  return text ? text->x + 0.5f * 12 * static_cast<float>(message.size()) / 2 : -1;
}

TEST(Tooltip, OverAWideStripAppearsAtThePointer) {
  const std::string message = "https://example.com/feedback/?utm_source=velisto";
  const float half = 0.5f * 12 * static_cast<float>(message.size()) / 2 + 8;
  struct Case {
    const char* name;
    float pointerX;
    float centre;
  };
  const Case cases[] = {
      {"in the middle: centred on the pointer", 300, 300},
      {"near the left end: pulled inside the window", 20, 8 + half},
      {"near the right end: pulled inside the window", 1090, 1100 - 8 - half},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h({1100, 760});
    // A footer-like strip across the bottom of the window.
    h.show(materialApp(
        Align(Alignment::bottomCenter(),
              Tooltip(message, Probe(h.probes, "strip",
                                     DecoratedBox({.color = 0xFF000000u}, SizedBox(1100, 30)))))));
    const Rect strip = h.rect("strip");
    h.move(c.pointerX, strip.y + 15);
    h.advance(Tooltip::kHoverDelayUs + 50'000);
    EXPECT_FLOAT_EQ(labelCentre(h, message), c.centre);
    const auto text = h.engine.textPosition(message);
    ASSERT_TRUE(text.has_value());
    EXPECT_LE(text->y, strip.top() - Tooltip::kGap) << "above the strip: no room below it";
  }
}

TEST(Tooltip, OverASmallTargetStaysCentredOnIt) {
  Harness h;
  const std::string message = "Switch to dark mode";
  h.show(scene(h, Alignment::center(), message));
  const Rect anchor = h.rect("anchor");
  h.move(anchor.right() - 2, anchor.y + 20);  // near the target's right edge
  h.advance(Tooltip::kHoverDelayUs + 50'000);
  EXPECT_FLOAT_EQ(labelCentre(h, message), anchor.x + anchor.width / 2);
}

TEST(Tooltip, NeverCatchesThePointer) {
  Harness h;
  h.show(scene(h, Alignment::center()));
  const Rect anchor = h.rect("anchor");
  h.move(anchor.x + 20, anchor.y + 20);
  h.advance(Tooltip::kHoverDelayUs + 50'000);
  const auto text = h.engine.textPosition("Switch to dark mode");
  ASSERT_TRUE(text.has_value());
  // Moving onto the label leaves the anchor, so the label goes.
  h.move(text->x + 2, text->y + 2);
  h.frame();
  EXPECT_FALSE(h.engine.textPosition("Switch to dark mode").has_value());
}

}  // namespace
}  // namespace ui
