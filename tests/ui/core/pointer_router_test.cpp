#include "ui/core/pointer_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/support/harness.h"
#include "ui/views/align.h"
#include "ui/views/pointer_region.h"
#include "ui/views/sized_box.h"
#include "ui/views/stack.h"

namespace ui {
namespace {

using testing::Harness;

// Records every region event as "<name> <event>".
PointerRegionOptions recorder(std::vector<std::string>& log, const std::string& name,
                              MouseCursor cursor = MouseCursor::inherit,
                              HitBehavior behavior = HitBehavior::opaque, bool claim = false) {
  auto record = [&log, name, claim](const char* what) {
    return [&log, name, what, claim](PointerEvent& e) {
      std::string entry = name + " " + what;
      if (std::string(what) == "up")
        entry += e.inside ? " inside" : " outside";
      if (std::string(what) == "down" && claim) {
        if (e.handled)
          entry += " (taken)";
        e.handled = true;
      }
      log.push_back(entry);
    };
  };
  return {.onEnter = record("enter"),
          .onExit = record("exit"),
          .onDown = record("down"),
          .onUp = record("up"),
          .onWheel = record("wheel"),
          .cursor = cursor,
          .behavior = behavior};
}

// An outer 200 × 200 region with an inner 50 × 50 one at its top-left corner.
AnyView nested(std::vector<std::string>& log, bool claim = false) {
  return Align(
      Alignment::topLeft(),
      PointerRegion(recorder(log, "outer", MouseCursor::inherit, HitBehavior::opaque, claim),
                    SizedBox(200, 200,
                             Align(Alignment::topLeft(),
                                   PointerRegion(recorder(log, "inner", MouseCursor::hand,
                                                          HitBehavior::opaque, claim),
                                                 SizedBox(50, 50))))));
}

TEST(PointerRouter, EntersAndExitsNestedRegionsAsThePointerMoves) {
  std::vector<std::string> log;
  Harness h;
  h.show(nested(log));
  h.move(100, 100);
  h.move(10, 10);
  h.move(100, 100);
  h.move(400, 400);
  h.move(10, 10);
  h.leave();
  EXPECT_EQ(log,
            (std::vector<std::string>{"outer enter", "inner enter", "inner exit", "outer exit",
                                      "outer enter", "inner enter", "inner exit", "outer exit"}));
}

TEST(PointerRouter, ShowsTheCursorOfTheInnermostRegionThatNamesOne) {
  std::vector<std::string> log;
  Harness h;
  h.show(nested(log));
  h.move(10, 10);
  EXPECT_EQ(h.engine.cursor, VL_CURSOR_HAND);
  h.move(100, 100);
  EXPECT_EQ(h.engine.cursor, VL_CURSOR_ARROW);
}

TEST(PointerRouter, DeliversPressesInnermostFirstAndReleasesToThePressedRegions) {
  std::vector<std::string> log;
  Harness h;
  h.show(nested(log, /*claim=*/true));
  h.down(10, 10);
  h.up(150, 150);  // released over the outer region only
  log.erase(std::remove_if(log.begin(), log.end(),
                           [](const std::string& e) {
                             return e.find("enter") != std::string::npos ||
                                    e.find("exit") != std::string::npos;
                           }),
            log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"inner down", "outer down (taken)", "inner up outside",
                                           "outer up inside"}));
}

TEST(PointerRouter, HoverFollowsTheLayoutUnderARestingPointer) {
  std::vector<std::string> log;
  Harness h;
  h.show(Align(Alignment::topLeft(), SizedBox(10, 10)));
  h.move(100, 100);
  h.show(nested(log));  // a region appears under the pointer
  EXPECT_EQ(log, (std::vector<std::string>{"outer enter"}));
  h.show(Align(Alignment::topLeft(), SizedBox(10, 10)));  // and goes away again
  EXPECT_EQ(log.size(), 1u) << "a region that leaves the tree is not told";
  EXPECT_EQ(h.engine.cursor, VL_CURSOR_ARROW);
}

TEST(PointerRouter, TheWheelStopsAtTheFirstRegionThatTakesIt) {
  std::vector<std::string> log;
  Harness h;
  PointerRegionOptions inner = recorder(log, "inner");
  inner.onWheel = [&](PointerEvent& e) {
    log.push_back("inner wheel");
    e.handled = true;
  };
  h.show(Align(Alignment::topLeft(),
               PointerRegion(recorder(log, "outer"),
                             SizedBox(100, 100, PointerRegion(inner, SizedBox(100, 100))))));
  h.wheel(5, 5, 10);
  EXPECT_EQ(log, std::vector<std::string>{"inner wheel"});
}

TEST(PointerRouter, TranslucentRegionsLetTheRegionsBehindThemBeHitToo) {
  struct Case {
    HitBehavior top;
    bool bottomHit;
  };
  for (const Case c : {Case{HitBehavior::opaque, false}, Case{HitBehavior::translucent, true}}) {
    std::vector<std::string> log;
    Harness h;
    h.show(Stack(
        {PointerRegion(recorder(log, "bottom"), SizedBox(100, 100)),
         PointerRegion(recorder(log, "top", MouseCursor::inherit, c.top), SizedBox(100, 100))},
        {.fit = StackFit::expand}));
    h.down(5, 5);
    const bool bottomDown = std::find(log.begin(), log.end(), "bottom down") != log.end();
    EXPECT_EQ(bottomDown, c.bottomHit);
  }
}

}  // namespace
}  // namespace ui
