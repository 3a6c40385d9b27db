/*
 * Checks the light and dark themes with one set of expectations. Colours are compared with roles
 * of the theme's own scheme rather than with fixed numbers, so the same lines hold for both
 * brightnesses, while sizes and flags are compared with literal values.
 */
#include "app/core/ui/theme/mirzol_theme.h"

#include <gtest/gtest.h>

#include "ui/core/color.h"
#include "ui/theme/color_scheme.h"

namespace app::core {
namespace {

struct Case {
  const char* name;
  ui::ThemeData theme;
  ui::Brightness brightness;
};

const Case kThemes[] = {
    {"light", MirzolTheme::light(), ui::Brightness::light},
    {"dark", MirzolTheme::dark(), ui::Brightness::dark},
};

TEST(MirzolTheme, SchemeComesFromTheSeedInTheThemesBrightness) {
  EXPECT_EQ(MirzolTheme::kSeedColor, 0xFF3D5AFEu);
  for (const Case& c : kThemes) {
    SCOPED_TRACE(c.name);
    // The seed is spelled out instead of taken from kSeedColor, so a changed constant cannot move
    // both sides of the comparison together.
    EXPECT_EQ(c.theme.colorScheme, ui::ColorScheme::fromSeed(0xFF3D5AFEu, c.brightness));
    EXPECT_EQ(c.theme.brightness(), c.brightness);
    EXPECT_TRUE(c.theme.useMaterial3);
  }
  EXPECT_NE(MirzolTheme::light().colorScheme.primary, MirzolTheme::dark().colorScheme.primary);
}

TEST(MirzolTheme, ComponentSettingsAreTheSameInLightAndDark) {
  for (const Case& c : kThemes) {
    SCOPED_TRACE(c.name);
    const ui::ThemeData& t = c.theme;
    const ui::ColorScheme& s = t.colorScheme;
    EXPECT_EQ(t.pageBackground, s.surfaceContainerLowest);
    EXPECT_EQ(t.headerBar.background, s.surface);
    EXPECT_EQ(t.headerBar.scrolledUnderElevation, 1.0f);
    EXPECT_EQ(t.card.color, s.surfaceContainerLow);
    EXPECT_EQ(t.card.elevation, 0.0f);
    EXPECT_EQ(t.card.radius, 12.0f);
    // An assertion, because the lines below dereference the border.
    ASSERT_TRUE(t.card.border.has_value());
    EXPECT_EQ(t.card.border->width, 1.0f);
    EXPECT_EQ(t.card.border->color, ui::withOpacity(s.outlineVariant, 0.5f));
    // The top byte is the alpha. Half of 255 is 127.5, and the tolerance of 0.5 accepts either
    // rounding, 127 or 128.
    EXPECT_NEAR(static_cast<double>(t.card.border->color >> 24), 127.5, 0.5) << "half opacity";
    EXPECT_EQ(t.divider.space, 1.0f);
    EXPECT_TRUE(t.input.dense);
    EXPECT_TRUE(t.input.outlined);
    EXPECT_EQ(t.input.radius, 10.0f);
    EXPECT_EQ(t.filledButton.radius, 10.0f);
    EXPECT_EQ(t.outlinedButton.radius, 10.0f);
    EXPECT_EQ(t.textButton.radius, 10.0f);
  }
}

}  // namespace
}  // namespace app::core
