#include "engine/src/present/presenter_linux.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// What a presenter converts and updates must lie on its target: damage reaches past the window's
// edges whenever a command does.
TEST(DamageRects, FullDamageIsTheTargetAndRectanglesAreClippedToIt) {
  struct Case {
    const char* name;
    FrameDamage damage;
    std::vector<DeviceRect> expected;
  };
  const Case kCases[] = {
      {"full", FrameDamage{true, {{5, 5, 2, 2}}}, {{0, 0, 100, 50}}},
      {"inside", FrameDamage{false, {{10, 20, 30, 5}}}, {{10, 20, 30, 5}}},
      {"past the bottom right", FrameDamage{false, {{90, 40, 30, 30}}}, {{90, 40, 10, 10}}},
      {"before the top left", FrameDamage{false, {{-8, -4, 10, 10}}}, {{0, 0, 2, 6}}},
      {"outside or empty", FrameDamage{false, {{100, 0, 5, 5}, {0, -9, 5, 9}, {3, 3, 0, 4}}}, {}},
      {"nothing changed", FrameDamage{false, {}}, {}},
  };
  std::vector<SDL_Rect> rects = {{1, 1, 1, 1}};  // left from the frame before
  for (const Case& c : kCases) {
    damageRects(c.damage, 100, 50, rects);
    std::vector<DeviceRect> got;
    for (const SDL_Rect& rect : rects)
      got.push_back(DeviceRect{rect.x, rect.y, rect.w, rect.h});
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace engine
