#include "ui/material/theme_data.h"

#include <gtest/gtest.h>

#include "tests/ui/support/material_app.h"
#include "ui/core/color.h"

namespace ui {
namespace {

TEST(TextTheme, FollowsTheMaterialTypeScale) {
  struct Case {
    const char* name;
    TextStyle TextTheme::*style;
    float size;
    float lineHeight;
    int weight;
    float tracking;
  };
  const Case cases[] = {
      {"display-large", &TextTheme::displayLarge, 57, 64, 400, -0.25f},
      {"headline-small", &TextTheme::headlineSmall, 24, 32, 400, 0},
      {"title-large", &TextTheme::titleLarge, 22, 28, 400, 0},
      {"title-medium", &TextTheme::titleMedium, 16, 24, 500, 0.15f},
      {"body-medium", &TextTheme::bodyMedium, 14, 20, 400, 0.25f},
      {"body-small", &TextTheme::bodySmall, 12, 16, 400, 0.4f},
      {"label-large", &TextTheme::labelLarge, 14, 20, 500, 0.1f},
      {"label-medium", &TextTheme::labelMedium, 12, 16, 500, 0.5f},
      {"label-small", &TextTheme::labelSmall, 11, 16, 500, 0.5f},
  };
  const TextTheme theme = TextTheme::material3(0xFF123456u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextStyle& s = theme.*c.style;
    EXPECT_EQ(*s.size, c.size);
    EXPECT_FLOAT_EQ(*s.height * c.size, c.lineHeight);
    EXPECT_EQ(*s.weight, c.weight);
    EXPECT_FLOAT_EQ(*s.letterSpacing, c.tracking);
    EXPECT_EQ(*s.color, 0xFF123456u);
  }
}

TEST(ThemeData, BlendsColoursBetweenTwoThemesAndLandsOnEachEnd) {
  const ThemeData light = testing::lightTheme();
  const ThemeData dark = testing::darkTheme();
  EXPECT_EQ(ThemeData::lerp(light, dark, 0), light);
  EXPECT_EQ(ThemeData::lerp(light, dark, 1), dark);
  const ThemeData half = ThemeData::lerp(light, dark, 0.5f);
  EXPECT_EQ(half.colorScheme.surface,
            lerpColor(light.colorScheme.surface, dark.colorScheme.surface, 0.5f));
  EXPECT_EQ(half.colorScheme.outlineVariant,
            lerpColor(light.colorScheme.outlineVariant, dark.colorScheme.outlineVariant, 0.5f));
  EXPECT_EQ(*half.textTheme.bodySmall.color,
            lerpColor(*light.textTheme.bodySmall.color, *dark.textTheme.bodySmall.color, 0.5f));
}

TEST(Color, InterpolatesAndBlendsChannelByChannel) {
  EXPECT_EQ(lerpColor(0xFF000000u, 0xFFFFFFFFu, 0.5f), 0xFF808080u);
  EXPECT_EQ(lerpColor(0x00FF0000u, 0xFFFF0000u, 0.25f), 0x40FF0000u);
  EXPECT_EQ(withOpacity(0xFF102030u, 0.5f), 0x80102030u);
  EXPECT_EQ(alphaBlend(0x80FFFFFFu, 0xFF000000u), 0xFF808080u);
  EXPECT_EQ(alphaBlend(0x00FFFFFFu, 0xFF123456u), 0xFF123456u);
}

}  // namespace
}  // namespace ui
