#include "ui/theme/tonal_palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "tests/ui/theme/material_scheme_oracle.h"
#include "ui/theme/dynamic_scheme.h"

namespace ui {
namespace {

using namespace testing;

const std::pair<const char*, TonalPalette DynamicScheme::*> kPalettes[] = {
    {"primary", &DynamicScheme::primaryPalette},
    {"secondary", &DynamicScheme::secondaryPalette},
    {"tertiary", &DynamicScheme::tertiaryPalette},
    {"neutral", &DynamicScheme::neutralPalette},
    {"neutralVariant", &DynamicScheme::neutralVariantPalette},
    {"error", &DynamicScheme::errorPalette},
};

// The tonal-spot palettes of every seed: requested hue and chroma, the solved key colour and the
// colour at each tone the fixture lists.
TEST(TonalPalette, TonalSpotPalettesMatchTheOracle) {
  for (const auto& [seedHex, seed] : materialSchemeOracle().at("seeds").items()) {
    const DynamicScheme scheme =
        DynamicScheme::tonalSpot(Hct::fromArgb(argbFromHex(seedHex)), false, 0.0);
    const auto& palettes = seed.at("palettes");
    ASSERT_EQ(palettes.size(), std::size(kPalettes));
    for (const auto& [name, member] : kPalettes) {
      SCOPED_TRACE(seedHex + " " + name);
      const auto& expected = palettes.at(name);
      const TonalPalette& palette = scheme.*member;
      EXPECT_TRUE(closeTo(expected.at("hue").get<double>(), palette.hue()));
      EXPECT_TRUE(closeTo(expected.at("chroma").get<double>(), palette.chroma()));

      const auto& key = expected.at("keyColor");
      EXPECT_EQ(hexFromArgb(palette.keyColor().toArgb()), key.at("argb").get<std::string>());
      EXPECT_TRUE(closeTo(key.at("hue").get<double>(), palette.keyColor().hue()));
      EXPECT_TRUE(closeTo(key.at("chroma").get<double>(), palette.keyColor().chroma()));
      EXPECT_TRUE(closeTo(key.at("tone").get<double>(), palette.keyColor().tone()));

      ASSERT_FALSE(expected.at("tones").empty());
      for (const auto& [tone, argb] : expected.at("tones").items()) {
        EXPECT_EQ(hexFromArgb(palette.tone(std::stod(tone))), argb.get<std::string>())
            << "tone " << tone;
      }
    }
  }
}

// The key colour is the requested chroma at the integer tone nearest 50 that can carry it; where
// no tone can, it is the tone that carries the most. Checked against a search over all tones, for
// hues whose chroma peaks at very different tones (yellow high, blue low).
TEST(TonalPalette, KeyColorTakesTheToneNearestFiftyThatReachesTheChroma) {
  struct Case {
    double hue;
    double chroma;
  };
  const Case cases[] = {{110.0, 16.0},  {110.0, 70.0}, {100.0, 90.0}, {282.0, 36.0},  {282.0, 80.0},
                        {265.0, 120.0}, {27.0, 100.0}, {200.0, 50.0}, {142.0, 105.0}, {0.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "H " << c.hue << " C " << c.chroma);
    int bestTone = 0;
    double bestChroma = -1.0;
    int expectedTone = -1;
    for (int tone = 0; tone <= 100; ++tone) {
      const double maxChroma = Hct::from(c.hue, 200.0, tone).chroma();
      if (maxChroma > bestChroma) {
        bestChroma = maxChroma;
        bestTone = tone;
      }
      const bool reaches = maxChroma >= c.chroma - 0.01;
      if (reaches && (expectedTone < 0 || std::abs(tone - 50) < std::abs(expectedTone - 50))) {
        expectedTone = tone;
      }
    }
    if (expectedTone < 0) {
      expectedTone = bestTone;
    }

    const TonalPalette palette = TonalPalette::fromHueAndChroma(c.hue, c.chroma);
    EXPECT_EQ(palette.keyColor(), Hct::from(c.hue, c.chroma, expectedTone));
  }
}

}  // namespace
}  // namespace ui
