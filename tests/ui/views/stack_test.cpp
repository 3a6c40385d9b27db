/*
 * Lays out stacks in a window of known size and checks the children's rectangles, the stack's own
 * size and which child a pointer position hits. An align around the stack lets it choose its size,
 * so the window's size shows up only where the stack takes all the room. Hit tests run straight on
 * the root render box after the scene has been shown, without any pointer events.
 */
#include "ui/views/stack.h"

#include <gtest/gtest.h>

#include "tests/ui/support/harness.h"
#include "ui/views/align.h"
#include "ui/views/decorated_box.h"
#include "ui/views/sized_box.h"

namespace ui {
namespace {

using testing::Harness;
using testing::Probe;

// The plain 200 x 100 child fixes the stack's size, and the probed child is placed within that.
// Right 10 and bottom 5 put a 30 x 30 child at 200 - 10 - 30 = 160 and 100 - 5 - 30 = 65. Left 10
// and right 20 leave a width of 170. Without edges the centre alignment gives (200 - 50) / 2 = 75
// and (100 - 50) / 2 = 25.
TEST(RenderStack, PlacesPositionedChildrenByTheirEdges) {
  struct Case {
    const char* name;
    PositionData position;
    Size childSize;  // the child's own size, where its edges leave it free
    Rect expected;
  };
  const Case cases[] = {
      {"left and top", {.left = 10, .top = 20}, {30, 30}, {10, 20, 30, 30}},
      {"right and bottom", {.right = 10, .bottom = 5}, {30, 30}, {160, 65, 30, 30}},
      {"both horizontal edges set the width",
       {.left = 10, .top = 0, .right = 20, .height = 40},
       {0, 0},
       {10, 0, 170, 40}},
      {"all four edges fill the rest",
       {.left = 0, .top = 0, .right = 0, .bottom = 0},
       {0, 0},
       {0, 0, 200, 100}},
      {"no edges: aligned like the others", {.width = 50, .height = 50}, {0, 0}, {75, 25, 50, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h({400, 300});
    h.show(Align(
        Alignment::topLeft(),
        Stack({SizedBox(200, 100),
               Positioned(c.position, Probe(h.probes, "child",
                                            SizedBox(c.childSize.width, c.childSize.height)))},
              {.alignment = Alignment::center()})));
    EXPECT_EQ(h.rect("child"), c.expected);
  }
}

// Width and height are taken separately: 120 comes from the second child and 80 from the first. A
// positioned child does not count towards the size.
TEST(RenderStack, TakesTheSizeOfItsLargestPlainChildOrAllTheRoomWithoutOne) {
  Harness h({400, 300});
  h.show(Align(Alignment::topLeft(),
               Probe(h.probes, "stack", Stack({SizedBox(50, 80), SizedBox(120, 20)}))));
  EXPECT_EQ(h.rect("stack").size(), (Size{120, 80}));
  h.show(Align(
      Alignment::topLeft(),
      Probe(h.probes, "stack", Stack({Positioned({.left = 0, .top = 0}, SizedBox(10, 10))}))));
  EXPECT_EQ(h.rect("stack").size(), (Size{400, 300}));
}

TEST(RenderStack, HitsOnlyTheTopmostChildUnderThePointer) {
  Harness h({100, 100});
  // Filled boxes are hit; empty space is not.
  h.show(Stack({Probe(h.probes, "under", DecoratedBox({.color = 0xFF000000u}, SizedBox(100, 100))),
                Probe(h.probes, "over", DecoratedBox({.color = 0xFFFFFFFFu}, SizedBox(50, 50)))}));
  HitTestResult result;
  // This point lies in both boxes, and the later child is on top.
  h.runner.rootRenderBox()->hitTest(result, {10, 10});
  EXPECT_TRUE(result.contains(h.probes.find("over")));
  EXPECT_FALSE(result.contains(h.probes.find("under")));
  // Emptied so that the entries checked next come from the second point alone, which lies outside
  // the 50 x 50 box.
  result.clear();
  h.runner.rootRenderBox()->hitTest(result, {70, 70});
  EXPECT_TRUE(result.contains(h.probes.find("under")));
}

}  // namespace
}  // namespace ui
