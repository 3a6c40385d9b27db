/*
 * Runs splitPanel over a table of heights, from ample room down to sections that overflow on their
 * own, checking the gap above the block and whether the advice stays.
 */
#include "app/product/ui/control_panel_layout.h"

#include <gtest/gtest.h>

namespace app::product {
namespace {

// A block 140 tall with the advice, 40 without it (the button alone).
TEST(ControlPanelLayout, ShowsTheAdviceWholeOrNotAtAllAndTheButtonAlwaysWhole) {
  struct Case {
    const char* name;
    float room, sections;
    PanelSplit split;
  };
  // With the advice, the gap is the smaller of half the free height and what the block leaves: 500
  // - 300 = 200 gives min(100, 200 - 140) = 60. Without it, 139 - 40 = 99, held at 0 once the
  // button no longer fits.
  const Case cases[] = {
      {"plenty of room: the block starts half-way down the free height", 600, 300, {150, true}},
      {"half the free height is exactly the block", 580, 300, {140, true}},
      {"half would cut the advice: the gap gives way", 500, 300, {60, true}},
      {"free height is exactly the block: no gap", 440, 300, {0, true}},
      {"a pixel short of the block: the advice goes, the button rests at the end",
       439,
       300,
       {99, false}},
      {"free height is exactly the button", 340, 300, {0, false}},
      {"sections and button overflow: the button still comes whole after them",
       320,
       300,
       {0, false}},
      {"sections alone overflow", 200, 300, {0, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(splitPanel(c.room, c.sections, 140, 40), c.split) << c.name;
  }
}

}  // namespace
}  // namespace app::product
