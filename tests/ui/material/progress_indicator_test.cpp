#include "ui/material/progress_indicator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/ui/support/harness.h"
#include "tests/ui/support/material_app.h"
#include "ui/views/align.h"
#include "ui/views/sized_box.h"

namespace ui {
namespace {

using testing::Harness;
using testing::lightTheme;
using testing::materialApp;

TEST(CircularProgressIndicator, DrawsAnArcInsideItsBoxThatMovesFromFrameToFrame) {
  Harness h;
  h.show(materialApp(Align(Alignment::topLeft(),
                           SizedBox(20, 20, CircularProgressIndicator({.strokeWidth = 2})))));
  h.frame();
  auto arcs = h.engine.commands(VL_ARC);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(arcs[0].rect.x, 1);
  EXPECT_EQ(arcs[0].rect.width, 18) << "the stroke stays inside the 20 px box";
  EXPECT_EQ(arcs[0].width, 2);
  EXPECT_EQ(arcs[0].color, lightTheme().colorScheme.primary);
  const float start = arcs[0].startAngle;
  h.advance(200'000);
  arcs = h.engine.commands(VL_ARC);
  EXPECT_NE(arcs[0].startAngle, start);
}

TEST(CircularProgressIndicator, KeepsItsArcBetweenASlitherAndThreeQuartersWithoutJumpingBack) {
  constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
  float previousEnd = 0;
  float previousStart = 0;
  for (std::int64_t t = 0; t < 6'000'000; t += 16'667) {
    const ArcPhase arc = indeterminateArc(t);
    ASSERT_GE(arc.sweep, 0.05f * kTwoPi - 1e-4f) << t;
    ASSERT_LE(arc.sweep, 0.75f * kTwoPi + 1e-4f) << t;
    if (t > 0) {
      // Both ends only ever move forwards (clockwise), modulo full turns.
      const auto forward = [&](float from, float to) {
        return std::fmod(to - from + 2 * kTwoPi, kTwoPi) < kTwoPi / 2;
      };
      ASSERT_TRUE(forward(previousStart, arc.start)) << t;
      ASSERT_TRUE(forward(previousEnd, arc.start + arc.sweep)) << t;
    }
    previousStart = arc.start;
    previousEnd = arc.start + arc.sweep;
  }
}

}  // namespace
}  // namespace ui
