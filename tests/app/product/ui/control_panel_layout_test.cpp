/*
 * Checks how splitPanel divides the height the sections leave free between a gap and a block that
 * must hold a button 40 high.
 */
#include "app/product/ui/control_panel_layout.h"

#include <gtest/gtest.h>

namespace app::product {
namespace {

TEST(ControlPanelLayout, SplitsTheFreeHeightButKeepsTheButtonWhole) {
  struct Case {
    const char* name;
    float room, sections;
    PanelSplit split;
  };
  const Case cases[] = {
      {"plenty of room: half gap, half block", 600, 300, {150, 150}},
      {"half of the free height is exactly the button", 380, 300, {40, 40}},
      {"half would cut the button: the gap gives way", 370, 300, {30, 40}},
      {"free height is exactly the button: no gap", 340, 300, {0, 40}},
      {"sections and button overflow: the block still gets the button", 320, 300, {0, 40}},
      {"sections alone overflow", 200, 300, {0, 40}},
  };
  // For room 370, 70 is free and half would be 35, so the block takes 40 and the gap keeps 30.
  for (const Case& c : cases) {
    EXPECT_EQ(splitPanel(c.room, c.sections, 40), c.split) << c.name;
  }
}

}  // namespace
}  // namespace app::product
