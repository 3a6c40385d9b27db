#include "ui/theme/color_scheme.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/ui/theme/material_scheme_oracle.h"

namespace ui {
namespace {

using testing::argbFromHex;
using testing::hexFromArgb;
using testing::materialSchemeOracle;

struct Role {
  const char* name;
  std::uint32_t ColorScheme::*field;
};

const Role kRoles[] = {
    {"primary", &ColorScheme::primary},
    {"onPrimary", &ColorScheme::onPrimary},
    {"primaryContainer", &ColorScheme::primaryContainer},
    {"onPrimaryContainer", &ColorScheme::onPrimaryContainer},
    {"inversePrimary", &ColorScheme::inversePrimary},
    {"secondary", &ColorScheme::secondary},
    {"onSecondary", &ColorScheme::onSecondary},
    {"secondaryContainer", &ColorScheme::secondaryContainer},
    {"onSecondaryContainer", &ColorScheme::onSecondaryContainer},
    {"tertiary", &ColorScheme::tertiary},
    {"onTertiary", &ColorScheme::onTertiary},
    {"tertiaryContainer", &ColorScheme::tertiaryContainer},
    {"onTertiaryContainer", &ColorScheme::onTertiaryContainer},
    {"error", &ColorScheme::error},
    {"onError", &ColorScheme::onError},
    {"errorContainer", &ColorScheme::errorContainer},
    {"onErrorContainer", &ColorScheme::onErrorContainer},
    {"background", &ColorScheme::background},
    {"onBackground", &ColorScheme::onBackground},
    {"surface", &ColorScheme::surface},
    {"onSurface", &ColorScheme::onSurface},
    {"surfaceVariant", &ColorScheme::surfaceVariant},
    {"onSurfaceVariant", &ColorScheme::onSurfaceVariant},
    {"surfaceDim", &ColorScheme::surfaceDim},
    {"surfaceBright", &ColorScheme::surfaceBright},
    {"surfaceContainerLowest", &ColorScheme::surfaceContainerLowest},
    {"surfaceContainerLow", &ColorScheme::surfaceContainerLow},
    {"surfaceContainer", &ColorScheme::surfaceContainer},
    {"surfaceContainerHigh", &ColorScheme::surfaceContainerHigh},
    {"surfaceContainerHighest", &ColorScheme::surfaceContainerHighest},
    {"inverseSurface", &ColorScheme::inverseSurface},
    {"inverseOnSurface", &ColorScheme::inverseOnSurface},
    {"outline", &ColorScheme::outline},
    {"outlineVariant", &ColorScheme::outlineVariant},
    {"shadow", &ColorScheme::shadow},
    {"scrim", &ColorScheme::scrim},
    {"surfaceTint", &ColorScheme::surfaceTint},
    {"primaryFixed", &ColorScheme::primaryFixed},
    {"primaryFixedDim", &ColorScheme::primaryFixedDim},
    {"onPrimaryFixed", &ColorScheme::onPrimaryFixed},
    {"onPrimaryFixedVariant", &ColorScheme::onPrimaryFixedVariant},
    {"secondaryFixed", &ColorScheme::secondaryFixed},
    {"secondaryFixedDim", &ColorScheme::secondaryFixedDim},
    {"onSecondaryFixed", &ColorScheme::onSecondaryFixed},
    {"onSecondaryFixedVariant", &ColorScheme::onSecondaryFixedVariant},
    {"tertiaryFixed", &ColorScheme::tertiaryFixed},
    {"tertiaryFixedDim", &ColorScheme::tertiaryFixedDim},
    {"onTertiaryFixed", &ColorScheme::onTertiaryFixed},
    {"onTertiaryFixedVariant", &ColorScheme::onTertiaryFixedVariant},
};

struct Theme {
  const char* key;
  Brightness brightness;
};
const Theme kThemes[] = {{"light", Brightness::light}, {"dark", Brightness::dark}};

TEST(ColorScheme, EveryRoleOfEverySeedMatchesTheOracle) {
  const auto& seeds = materialSchemeOracle().at("seeds");
  ASSERT_EQ(seeds.size(), 4u);
  for (const auto& [seedHex, seed] : seeds.items()) {
    for (const Theme& theme : kThemes) {
      SCOPED_TRACE(seedHex + " " + theme.key);
      const ColorScheme scheme = ColorScheme::fromSeed(argbFromHex(seedHex), theme.brightness);
      EXPECT_EQ(scheme.brightness, theme.brightness);

      const auto& expected = seed.at(theme.key);
      std::set<std::string> checked;
      for (const Role& role : kRoles) {
        ASSERT_TRUE(expected.contains(role.name)) << role.name;
        EXPECT_EQ(hexFromArgb(scheme.*role.field), expected.at(role.name).get<std::string>())
            << role.name;
        checked.insert(role.name);
      }
      // A role added to the fixture must not go unchecked.
      for (const auto& [name, value] : expected.items()) {
        EXPECT_TRUE(checked.contains(name)) << "unchecked role " << name;
      }
    }
  }
}

TEST(ColorScheme, SeedAlphaIsIgnored) {
  for (const Theme& theme : kThemes) {
    EXPECT_EQ(ColorScheme::fromSeed(0x003D5AFE, theme.brightness),
              ColorScheme::fromSeed(0xFF3D5AFE, theme.brightness));
  }
}

}  // namespace
}  // namespace ui
