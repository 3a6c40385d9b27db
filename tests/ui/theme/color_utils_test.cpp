#include "ui/theme/color_utils.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(ColorUtils, EveryEightBitCodeSurvivesLinearisation) {
  for (int code = 0; code <= 255; ++code) {
    EXPECT_EQ(delinearized(linearized(code)), code);
  }
  EXPECT_EQ(delinearized(-5.0), 0);
  EXPECT_EQ(delinearized(105.0), 255);
}

TEST(ColorUtils, LstarAndLuminanceAreInverse) {
  for (double lstar = 0.0; lstar <= 100.0; lstar += 0.5) {
    EXPECT_NEAR(lstarFromY(yFromLstar(lstar)), lstar, 1e-9);
  }
  // Both branches of the curve: the linear part near black and the cube root above it.
  EXPECT_NEAR(yFromLstar(8.0), 100.0 * 8.0 / (24389.0 / 27.0), 1e-12);
  EXPECT_NEAR(yFromLstar(50.0), 18.418651851244416, 1e-12);
  EXPECT_DOUBLE_EQ(yFromLstar(100.0), 100.0);
}

TEST(ColorUtils, GreysOfAToneHaveThatTone) {
  struct Case {
    std::uint32_t argb;
    double lstar;
  };
  const Case cases[] = {{0xFF000000, 0.0}, {0xFFFFFFFF, 100.0}, {0xFF777777, 50.03443879253822}};
  for (const Case& c : cases) {
    EXPECT_NEAR(lstarFromArgb(c.argb), c.lstar, 1e-9);
  }
  for (int tone = 0; tone <= 100; ++tone) {
    EXPECT_NEAR(lstarFromArgb(argbFromLstar(tone)), tone, 0.3) << tone;
  }
  EXPECT_EQ(argbFromLstar(50.0), 0xFF777777u);
}

TEST(ColorUtils, SanitizeDegreesWrapsIntoOneTurn) {
  struct Case {
    double in;
    double out;
  };
  const Case cases[] = {{0.0, 0.0}, {360.0, 0.0}, {-30.0, 330.0}, {400.0, 40.0}, {-720.5, 359.5}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(sanitizeDegrees(c.in), c.out) << c.in;
  }
}

}  // namespace
}  // namespace ui
