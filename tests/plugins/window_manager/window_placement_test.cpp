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

TEST(WindowPlacement, FitsTheWindowIntoTheWorkAreaAboveItsMinimum) {
  struct Lengths {
    double width, height;
  };
  struct Case {
    const char* why;
    ScreenRect workArea;
    double scale;
    Lengths requested;  // logical; 0 keeps the current 2400 x 1300
    Lengths frame;      // physical
    WindowFit expected;
  };
  const Lengths minimum{680, 480};
  const Case cases[] = {
      {"fits as asked", {0, 0, 1920, 1040}, 1.0, {1100, 760}, {16, 39}, {1100, 760, {402, 120}}},
      {"150 % on 1920 x 1080 with a task bar: only the height shrinks",
       {0, 0, 1920, 1040},
       1.5,
       {1100, 760},
       {16, 39},
       {1650, 1001, {127, 0}}},
      {"150 % without frame or task bar",
       {0, 0, 1920, 1080},
       1.5,
       {1100, 760},
       {0, 0},
       {1650, 1080, {135, 0}}},
      {"both lengths shrink", {0, 0, 1280, 720}, 1.25, {1100, 760}, {0, 0}, {1280, 720, {0, 0}}},
      {"a work area below the minimum keeps the minimum, top-left on the work area",
       {100, 30, 1000, 700},
       1.5,
       {1100, 760},
       {0, 0},
       {1020, 720, {100, 30}}},
      {"a display left of the primary one, its task bar at the top",
       {-2560, 40, 2560, 1400},
       1.25,
       {1100, 760},
       {0, 0},
       {1375, 950, {-1968, 265}}},
      {"no requested size keeps the current one, still fitted",
       {0, 0, 1920, 1040},
       1.0,
       {0, 0},
       {0, 0},
       {1920, 1040, {0, 0}}},
  };
  for (const Case& c : cases) {
    const WindowFit fit = fitWindow(
        c.workArea, c.scale, c.requested.width, c.requested.height, minimum.width, minimum.height,
        2400, 1300, static_cast<int>(c.frame.width), static_cast<int>(c.frame.height));
    EXPECT_EQ(fit.width, c.expected.width) << c.why;
    EXPECT_EQ(fit.height, c.expected.height) << c.why;
    EXPECT_EQ(fit.origin, c.expected.origin) << c.why;
  }
}

}  // namespace
}  // namespace plugins
