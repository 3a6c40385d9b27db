#include "ui/material/tooltip.h"

#include <gtest/gtest.h>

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
