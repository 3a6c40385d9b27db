#include "plugins/window_manager/window_placement.h"

#include <gtest/gtest.h>

namespace plugins {
namespace {

TEST(WindowPlacement, ScalesLogicalLengthsToTheDisplay) {
  struct Case {
    double logical;
    double scale;
    int physical;
  };
  const Case cases[] = {
      {1100, 1.0, 1100}, {1100, 1.25, 1375}, {760, 1.5, 1140},
      {680, 1.75, 1190}, {481, 1.25, 601},   {0, 2.0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(physicalLength(c.logical, c.scale), c.physical) << c.logical << " x " << c.scale;
}

TEST(WindowPlacement, CentresTheWindowInTheWorkArea) {
  struct Case {
    ScreenRect workArea;
    int width;
    int height;
    ScreenPoint origin;
  };
  const Case cases[] = {
      {{0, 0, 1920, 1040}, 1100, 760, {410, 140}},
      // A second display left of the primary one, its task bar at the top.
      {{-2560, 40, 2560, 1400}, 1650, 1140, {-2105, 170}},
      // Odd leftovers round towards the top-left.
      {{0, 0, 1001, 801}, 100, 100, {450, 350}},
      // Too large: the top-left corner stays on the work area.
      {{100, 30, 1280, 690}, 1400, 800, {100, 30}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(centredOrigin(c.workArea, c.width, c.height), c.origin)
        << c.workArea.x << "," << c.workArea.y;
  }
}

}  // namespace
}  // namespace plugins
