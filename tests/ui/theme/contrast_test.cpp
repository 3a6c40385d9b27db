#include "ui/theme/contrast.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(Contrast, RatioSpansOneToTwentyOneAndIsSymmetric) {
  EXPECT_DOUBLE_EQ(contrast::ratioOfTones(0.0, 100.0), 21.0);
  EXPECT_DOUBLE_EQ(contrast::ratioOfTones(100.0, 0.0), 21.0);
  EXPECT_DOUBLE_EQ(contrast::ratioOfTones(37.0, 37.0), 1.0);
  // Tones outside 0..100 count as black or white.
  EXPECT_DOUBLE_EQ(contrast::ratioOfTones(-20.0, 140.0), 21.0);
}

// lighter / darker give a tone just past the one with the exact ratio, so the ratio survives
// rounding; -1 (and for the unsafe forms white or black) where no tone is far enough out.
TEST(Contrast, LighterAndDarkerFindTheToneWithTheRatio) {
  struct Case {
    double tone;
    double ratio;
    bool lighterExists;
    bool darkerExists;
  };
  const Case cases[] = {
      {0.0, 4.5, true, false},
      {10.0, 7.0, true, false},
      {50.0, 3.0, true, true},
      {50.0, 4.5, false, true},
      {90.0, 7.0, false, true},
      {100.0, 4.5, false, true},
      // The margin pushes black-on-white past the scale, so even 21 is out of reach.
      {100.0, 21.0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tone " << c.tone << " ratio " << c.ratio);
    const double lighter = contrast::lighter(c.tone, c.ratio);
    const double darker = contrast::darker(c.tone, c.ratio);
    if (c.lighterExists) {
      EXPECT_GE(lighter, c.tone);
      EXPECT_GE(contrast::ratioOfTones(lighter, c.tone), c.ratio);
      EXPECT_LT(contrast::ratioOfTones(lighter - 0.5, c.tone), c.ratio);
      EXPECT_EQ(contrast::lighterUnsafe(c.tone, c.ratio), lighter);
    } else {
      EXPECT_EQ(lighter, -1.0);
      EXPECT_EQ(contrast::lighterUnsafe(c.tone, c.ratio), 100.0);
    }
    if (c.darkerExists) {
      EXPECT_LE(darker, c.tone);
      EXPECT_GE(contrast::ratioOfTones(darker, c.tone), c.ratio);
      EXPECT_LT(contrast::ratioOfTones(darker + 0.5, c.tone), c.ratio);
      EXPECT_EQ(contrast::darkerUnsafe(c.tone, c.ratio), darker);
    } else {
      EXPECT_EQ(darker, -1.0);
      EXPECT_EQ(contrast::darkerUnsafe(c.tone, c.ratio), 0.0);
    }
  }
}

}  // namespace
}  // namespace ui
