#include "ui/theme/hct.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/theme/material_scheme_oracle.h"
#include "ui/theme/color_utils.h"

namespace ui {
namespace {

using namespace testing;

TEST(Hct, FromArgbAndBackMatchTheOracle) {
  const auto& cases = materialSchemeOracle().at("hct_roundtrips");
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    const std::uint32_t argb = argbFromHex(c.at("argb"));
    SCOPED_TRACE(hexFromArgb(argb));
    const Hct hct = Hct::fromArgb(argb);
    EXPECT_TRUE(closeTo(c.at("hue").get<double>(), hct.hue()));
    EXPECT_TRUE(closeTo(c.at("chroma").get<double>(), hct.chroma()));
    EXPECT_TRUE(closeTo(c.at("tone").get<double>(), hct.tone()));
    EXPECT_EQ(hct.toArgb(), argb);

    const Hct back = Hct::from(c.at("hue").get<double>(), c.at("chroma").get<double>(),
                               c.at("tone").get<double>());
    EXPECT_EQ(hexFromArgb(back.toArgb()), c.at("back_to_argb").get<std::string>());
  }
}

// Covers both solver paths (in gamut, and clipped to the gamut's edge), greys, the ends of the
// tone scale and hues outside [0, 360).
TEST(Hct, SolverMatchesTheOracle) {
  const auto& cases = materialSchemeOracle().at("hct_solve");
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    const double hue = c.at("hue").get<double>();
    const double chroma = c.at("chroma").get<double>();
    const double tone = c.at("tone").get<double>();
    SCOPED_TRACE(::testing::Message() << "H " << hue << " C " << chroma << " T " << tone);
    const Hct solved = Hct::from(hue, chroma, tone);
    EXPECT_EQ(hexFromArgb(solved.toArgb()), c.at("argb").get<std::string>());
    const auto& result = c.at("result");
    EXPECT_TRUE(closeTo(result.at("hue").get<double>(), solved.hue()));
    EXPECT_TRUE(closeTo(result.at("chroma").get<double>(), solved.chroma()));
    EXPECT_TRUE(closeTo(result.at("tone").get<double>(), solved.tone()));
  }
}

// Beyond the oracle's few cases: over a grid of requests, the solver keeps the tone (up to 8-bit
// rounding), keeps the hue where there is enough colour to carry one, and gives way only in chroma.
TEST(Hct, SolverKeepsToneAndHueAndNeverExceedsTheRequestedChroma) {
  for (double hue = 0.0; hue < 360.0; hue += 7.5) {
    for (double tone = 2.0; tone <= 98.0; tone += 4.0) {
      for (const double chroma : {4.0, 16.0, 48.0, 200.0}) {
        SCOPED_TRACE(::testing::Message() << "H " << hue << " C " << chroma << " T " << tone);
        const Hct solved = Hct::from(hue, chroma, tone);
        EXPECT_NEAR(solved.tone(), tone, 0.5);
        EXPECT_LE(solved.chroma(), chroma + 2.0);
        // Below tone 10 the few 8-bit codes available quantise the hue coarsely.
        if (tone >= 10.0 && solved.chroma() > 10.0) {
          const double hueError = std::abs(std::remainder(solved.hue() - hue, 360.0));
          EXPECT_LE(hueError, 3.0);
        }
      }
    }
  }
}

}  // namespace
}  // namespace ui
