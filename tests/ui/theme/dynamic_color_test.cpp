#include "ui/theme/dynamic_color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/ui/theme/material_scheme_oracle.h"
#include "ui/theme/color_utils.h"
#include "ui/theme/contrast.h"
#include "ui/theme/material_dynamic_colors.h"

namespace ui {
namespace {

using testing::argbFromHex;
using testing::materialSchemeOracle;

const DynamicColor* findRole(const std::string& name) {
  const auto roles = dynamic_colors::all();
  const auto it = std::find_if(roles.begin(), roles.end(),
                               [&](const DynamicColor* role) { return role->name == name; });
  return it == roles.end() ? nullptr : *it;
}

// The tones the rules resolve to (before the palette maps them into the gamut).
TEST(DynamicColor, ResolvedTonesMatchTheOracle) {
  for (const auto& [seedHex, seed] : materialSchemeOracle().at("seeds").items()) {
    for (const bool isDark : {false, true}) {
      SCOPED_TRACE(seedHex + (isDark ? " dark" : " light"));
      const DynamicScheme scheme =
          DynamicScheme::tonalSpot(Hct::fromArgb(argbFromHex(seedHex)), isDark, 0.0);
      const auto& tones = seed.at("tones").at(isDark ? "dark" : "light");
      EXPECT_EQ(tones.size(), dynamic_colors::all().size());
      for (const auto& [name, tone] : tones.items()) {
        const DynamicColor* role = findRole(name);
        ASSERT_NE(role, nullptr) << "no role " << name;
        EXPECT_NEAR(role->getTone(scheme), tone.get<double>(), 1e-9) << name;
      }
    }
  }
}

// Text and accents keep their contrast against what they are drawn on at every contrast level:
// the level's ratio, or the most the background allows where the ratio is out of reach. Measured
// on the final 8-bit colours, which is what the user sees.
TEST(DynamicColor, ForegroundsReachTheirContrastAtEveryLevel) {
  struct Pair {
    const DynamicColor& foreground;
    // Nothing: the theme's least contrasting surface (dim in light, bright in dark), which all
    // text on surfaces is measured against.
    const DynamicColor* background;
    ContrastCurve curve;
  };
  namespace roles = dynamic_colors;
  const Pair pairs[] = {
      {roles::onPrimary, &roles::primary, {4.5, 7, 11, 21}},
      {roles::onPrimaryContainer, &roles::primaryContainer, {3, 4.5, 7, 11}},
      {roles::onSecondaryContainer, &roles::secondaryContainer, {3, 4.5, 7, 11}},
      {roles::onTertiary, &roles::tertiary, {4.5, 7, 11, 21}},
      {roles::onError, &roles::error, {4.5, 7, 11, 21}},
      {roles::onBackground, &roles::background, {3, 3, 4.5, 7}},
      {roles::inverseOnSurface, &roles::inverseSurface, {4.5, 7, 11, 21}},
      {roles::onPrimaryFixed, &roles::primaryFixed, {4.5, 7, 11, 21}},
      {roles::onPrimaryFixed, &roles::primaryFixedDim, {4.5, 7, 11, 21}},
      {roles::onTertiaryFixedVariant, &roles::tertiaryFixedDim, {3, 4.5, 7, 11}},
      {roles::onSurface, nullptr, {4.5, 7, 11, 21}},
      {roles::onSurfaceVariant, nullptr, {3, 4.5, 7, 11}},
      {roles::primary, nullptr, {3, 4.5, 7, 7}},
      {roles::outline, nullptr, {1.5, 3, 4.5, 7}},
  };

  for (const std::uint32_t seed : {0xFF3D5AFEu, 0xFFFF0000u, 0xFF00FF00u, 0xFFFFEB3Bu}) {
    for (const bool isDark : {false, true}) {
      for (const double level : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
        SCOPED_TRACE(::testing::Message() << std::hex << seed << std::dec
                                          << (isDark ? " dark" : " light") << " level " << level);
        const DynamicScheme scheme = DynamicScheme::tonalSpot(Hct::fromArgb(seed), isDark, level);
        const DynamicColor& highestSurface = isDark ? roles::surfaceBright : roles::surfaceDim;
        for (const Pair& pair : pairs) {
          const DynamicColor& background = pair.background ? *pair.background : highestSurface;
          const double fgTone = lstarFromArgb(pair.foreground.getArgb(scheme));
          const double bgTone = lstarFromArgb(background.getArgb(scheme));
          const double reachable =
              std::max(contrast::ratioOfTones(bgTone, 0.0), contrast::ratioOfTones(bgTone, 100.0));
          const double required = std::min(pair.curve.get(level), reachable);
          // 0.05: what rounding to 8 bits may still take off.
          EXPECT_GE(contrast::ratioOfTones(fgTone, bgTone), required - 0.05)
              << pair.foreground.name << " on " << background.name;
        }
      }
    }
  }
}

// A container and its accent stay 10 tones apart, the container nearer the surface; the fixed
// container stays lighter than its dim twin in both themes.
TEST(DynamicColor, TonePairsKeepTheirDistanceAndOrderAtEveryLevel) {
  namespace roles = dynamic_colors;
  for (const std::uint32_t seed : {0xFF3D5AFEu, 0xFFFF0000u, 0xFF00FF00u, 0xFFFFEB3Bu}) {
    for (const bool isDark : {false, true}) {
      for (const double level : {-1.0, 0.0, 0.5, 1.0}) {
        SCOPED_TRACE(::testing::Message() << std::hex << seed << std::dec
                                          << (isDark ? " dark" : " light") << " level " << level);
        const DynamicScheme scheme = DynamicScheme::tonalSpot(Hct::fromArgb(seed), isDark, level);
        const double towardsContrast = isDark ? 1.0 : -1.0;
        const double primary = roles::primary.getTone(scheme);
        const double container = roles::primaryContainer.getTone(scheme);
        EXPECT_GE((primary - container) * towardsContrast, 10.0);
        const double fixed = roles::tertiaryFixed.getTone(scheme);
        const double fixedDim = roles::tertiaryFixedDim.getTone(scheme);
        EXPECT_GE(fixed - fixedDim, 10.0);
        for (const double tone : {primary, container, fixed, fixedDim}) {
          EXPECT_FALSE(tone >= 50.0 && tone < 60.0) << tone;
        }
      }
    }
  }
}

// At reduced contrast text, outlines and containers (pairs included) move in towards the surface
// until they just meet the lower ratio.
TEST(DynamicColor, ReducedContrastBringsRolesDownToTheLowRatio) {
  namespace roles = dynamic_colors;
  struct Case {
    const DynamicColor& role;
    double lowRatio;
  };
  const Case cases[] = {
      {roles::onSurface, 4.5},
      {roles::onSurfaceVariant, 3.0},
      {roles::outline, 1.5},
      {roles::primaryContainer, 1.0},
  };
  for (const bool isDark : {false, true}) {
    const DynamicScheme scheme = DynamicScheme::tonalSpot(Hct::fromArgb(0xFF3D5AFE), isDark, -1.0);
    const DynamicColor& highest = isDark ? roles::surfaceBright : roles::surfaceDim;
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.role.name << (isDark ? " dark" : " light"));
      const double ratio = contrast::ratioOfTones(c.role.getTone(scheme), highest.getTone(scheme));
      EXPECT_GE(ratio, c.lowRatio);
      EXPECT_LT(ratio, c.lowRatio + 0.1);
    }
  }
}

// Light text goes on tones that round below 60, dark text on the rest; where neither side reaches
// the ratio, the side with more contrast, with a tie (within 0.1) going to light text.
TEST(DynamicColor, ForegroundToneTakesTheSideThatSuitsTheBackground) {
  struct Case {
    double bgTone;
    double ratio;
    double expected;
  };
  const Case cases[] = {
      {30.0, 4.5, contrast::lighter(30.0, 4.5)},
      {90.0, 4.5, contrast::darker(90.0, 4.5)},
      {59.4, 3.0, contrast::lighter(59.4, 3.0)},
      {59.6, 3.0, contrast::darker(59.6, 3.0)},
      // Light side preferred but out of reach, dark side reaches the ratio.
      {55.0, 4.5, contrast::darker(55.0, 4.5)},
      // Neither reaches 21: black gives clearly more contrast on 50, about the same on 49.6.
      {50.0, 21.0, 0.0},
      {49.6, 21.0, 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "bg " << c.bgTone << " ratio " << c.ratio);
    ASSERT_GE(c.expected, 0.0);
    EXPECT_DOUBLE_EQ(DynamicColor::foregroundTone(c.bgTone, c.ratio), c.expected);
  }
}

// Hand-made roles for rules the tonal-spot roles at standard contrast never reach: their tones are
// already far enough apart and out of the middle band.
struct TestTones {
  double surface;
  double nearer;
  double farther;
};
TestTones gTones;

const DynamicColor kTestSurface{
    .name = "testSurface",
    .palette = &DynamicScheme::neutralPalette,
    .tone = [](const DynamicScheme&) { return gTones.surface; },
    .isBackground = true,
};
const DynamicColor* testSurface(const DynamicScheme&) {
  return &kTestSurface;
}

extern const DynamicColor kTestFarther;
const DynamicColor kTestNearer{
    .name = "testNearer",
    .palette = &DynamicScheme::primaryPalette,
    .tone = [](const DynamicScheme&) { return gTones.nearer; },
    .isBackground = true,
    .background = testSurface,
    .contrastCurve = ContrastCurve{1, 1, 1, 1},
    .toneDeltaPair = ToneDeltaPair{&kTestNearer, &kTestFarther, 10, TonePolarity::nearer, false},
};
const DynamicColor kTestFarther{
    .name = "testFarther",
    .palette = &DynamicScheme::primaryPalette,
    .tone = [](const DynamicScheme&) { return gTones.farther; },
    .isBackground = true,
    .background = testSurface,
    .contrastCurve = ContrastCurve{1, 1, 1, 1},
    .toneDeltaPair = ToneDeltaPair{&kTestNearer, &kTestFarther, 10, TonePolarity::nearer, false},
};
const DynamicColor kTestContainer{
    .name = "testContainer",
    .palette = &DynamicScheme::primaryPalette,
    .tone = [](const DynamicScheme&) { return gTones.nearer; },
    .isBackground = true,
    .background = testSurface,
    .contrastCurve = ContrastCurve{4.5, 4.5, 4.5, 4.5},
};

TEST(DynamicColor, TonePairIsPushedApartAwayFromTheBackgroundAndOutOfTheMiddleBand) {
  struct Case {
    const char* what;
    bool isDark;
    double nearer;
    double farther;
    double expectedNearer;
    double expectedFarther;
  };
  const Case cases[] = {
      {"far enough apart already", false, 90, 40, 90, 40},
      {"farther role moves darker in light", false, 80, 75, 80, 70},
      {"farther role moves lighter in dark", true, 30, 35, 30, 40},
      {"farther role stops at black, nearer backs off", false, 5, 3, 10, 0},
      {"farther role stops at white, nearer backs off", true, 95, 97, 90, 100},
      {"nearer role leaves 50..60 upwards in dark", true, 52, 58, 60, 70},
      {"nearer role leaves 50..60 downwards in light", false, 55, 30, 49, 30},
      {"farther role alone leaves 50..60", false, 70, 55, 70, 49},
      {"farther role alone leaves 50..60 in dark", true, 30, 55, 30, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gTones = {.surface = c.isDark ? 6.0 : 98.0, .nearer = c.nearer, .farther = c.farther};
    const DynamicScheme scheme = DynamicScheme::tonalSpot(Hct::fromArgb(0xFF3D5AFE), c.isDark, 0.0);
    EXPECT_DOUBLE_EQ(kTestNearer.getTone(scheme), c.expectedNearer);
    EXPECT_DOUBLE_EQ(kTestFarther.getTone(scheme), c.expectedFarther);
  }
}

// A background role that meets its contrast inside 50..60 goes to 49 where that still meets it,
// otherwise to 60.
TEST(DynamicColor, BackgroundRoleLeavesTheMiddleBand) {
  struct Case {
    double surface;
    double tone;
    double expected;
  };
  const Case cases[] = {{0.0, 55.0, 49.0}, {6.0, 55.0, 60.0}, {0.0, 62.0, 62.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "surface " << c.surface << " tone " << c.tone);
    gTones = {.surface = c.surface, .nearer = c.tone, .farther = 0.0};
    const DynamicScheme scheme = DynamicScheme::tonalSpot(Hct::fromArgb(0xFF3D5AFE), true, 0.0);
    EXPECT_DOUBLE_EQ(kTestContainer.getTone(scheme), c.expected);
  }
}

}  // namespace
}  // namespace ui
