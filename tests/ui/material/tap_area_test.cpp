#include "ui/material/tap_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/support/harness.h"
#include "tests/ui/support/material_app.h"
#include "ui/core/focus_manager.h"
#include "ui/core/focus_node.h"
#include "ui/views/align.h"
#include "ui/views/sized_box.h"

namespace ui {
namespace {

using testing::Harness;
using testing::materialApp;

constexpr Color kOverlay = 0xFF102030u;

// A 100 × 100 tap area at the top-left corner, counting taps.
AnyView scene(int& taps, bool enabled = true) {
  return materialApp(
      Align(Alignment::topLeft(),
            TapArea({.onTap = enabled ? std::function<void()>([&taps] { ++taps; }) : nullptr,
                     .radii = Radii::all(8),
                     .overlayColor = kOverlay},
                    SizedBox(100, 100))));
}

// The alpha of the state layer in the last frame, 0 when none was painted.
std::uint32_t layerAlpha(const Harness& h) {
  for (const VlCommand& c : h.engine.commands(VL_FILL_RRECT)) {
    if ((c.color & 0x00FFFFFFu) == (kOverlay & 0x00FFFFFFu))
      return c.color >> 24;
  }
  return 0;
}

TEST(TapArea, ShowsAStateLayerWhileHoveredAndAStrongerOneWhilePressed) {
  int taps = 0;
  Harness h;
  h.show(scene(taps));
  EXPECT_EQ(layerAlpha(h), 0u);
  h.move(50, 50);
  h.frame();
  EXPECT_EQ(layerAlpha(h), 20u) << "8 % of 255";
  h.down(50, 50);
  h.frame();
  EXPECT_EQ(layerAlpha(h), 26u) << "10 % of 255";
  h.up(50, 50);
  h.move(300, 300);
  h.frame();
  EXPECT_EQ(layerAlpha(h), 0u);
}

TEST(TapArea, TapsWhenPressedAndReleasedOverIt) {
  struct Case {
    const char* name;
    Offset down;
    Offset up;
    int taps;
  };
  const Case cases[] = {
      {"press and release inside", {50, 50}, {60, 60}, 1},
      {"released outside", {50, 50}, {300, 300}, 0},
      {"pressed outside", {300, 300}, {50, 50}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int taps = 0;
    Harness h;
    h.show(scene(taps));
    h.down(c.down.x, c.down.y);
    h.up(c.up.x, c.up.y);
    EXPECT_EQ(taps, c.taps);
  }
}

// An area given the caller's node registers that one: focused through it, Enter taps the area, and
// a press focuses the same node.
TEST(TapArea, TakesTheFocusThroughTheCallersNode) {
  int taps = 0;
  FocusNode node;
  Harness h;
  h.show(materialApp(
      Align(Alignment::topLeft(),
            TapArea({.onTap = [&taps] { ++taps; }, .focusNode = &node}, SizedBox(100, 100)))));
  ASSERT_TRUE(h.runner.focus().requestFocus(node));
  h.key(Key::enter);
  EXPECT_EQ(taps, 1);
  h.runner.focus().clearFocus();
  h.down(50, 50);
  EXPECT_TRUE(node.hasFocus());
}

TEST(TapArea, ShowsTheHandCursorOnlyWhenEnabled) {
  for (const bool enabled : {true, false}) {
    int taps = 0;
    Harness h;
    h.show(scene(taps, enabled));
    h.move(50, 50);
    EXPECT_EQ(h.engine.cursor, enabled ? VL_CURSOR_HAND : VL_CURSOR_ARROW);
    h.tap(50, 50);
    EXPECT_EQ(taps, enabled ? 1 : 0);
    EXPECT_EQ(layerAlpha(h), 0u + (enabled ? 20u : 0u));
  }
}

TEST(TapArea, OnlyTheInnermostOfNestedAreasTaps) {
  std::vector<std::string> log;
  Harness h;
  h.show(materialApp(Align(
      Alignment::topLeft(),
      TapArea(
          {.onTap = [&] { log.push_back("outer"); }},
          SizedBox(200, 200,
                   Align(Alignment::topLeft(), TapArea({.onTap = [&] { log.push_back("inner"); }},
                                                       SizedBox(50, 50))))))));
  h.tap(10, 10);
  h.tap(150, 150);
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
}

}  // namespace
}  // namespace ui
