/*
 * Draws the logo at two sizes in both themes through a full application and compares the recorded
 * draw commands with exact values. Each case builds its own harness, so the single gradient fill
 * it finds belongs to that size and mode. The badge's rectangle then serves as the reference for
 * the gradient's ends and for the letter's centre, so the checks don't depend on where the page
 * places the logo.
 */
#include "app/core/app/shell/mirzol_logo.h"

#include <gtest/gtest.h>

#include "app/core/ui/theme/mirzol_theme.h"
#include "tests/ui/support/harness.h"
#include "ui/material/material_application.h"
#include "ui/views/align.h"

namespace app::core {
namespace {

TEST(MirzolLogo, GradientBadgeWithACentredBoldM) {
  struct Case {
    double size;
    float radius;
    float fontSize;
  };
  // Radius and font size grow with the side: 26 × 0.28 = 7.28 and 26 × 0.62 = 16.12; at 100 the
  // same factors give 28 and 62.
  const Case kCases[] = {{26, 7.28f, 16.12f}, {100, 28, 62}};
  for (const ui::ThemeMode mode : {ui::ThemeMode::light, ui::ThemeMode::dark}) {
    const ui::ColorScheme colors =
        (mode == ui::ThemeMode::light ? MirzolTheme::light() : MirzolTheme::dark()).colorScheme;
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.size);
      ui::testing::Harness h;
      h.show(ui::MaterialApplication({.theme = MirzolTheme::light(),
                                      .darkTheme = MirzolTheme::dark(),
                                      .themeMode = mode,
                                      .home = ui::Center(MirzolLogo(c.size))}));
      const auto fills = h.engine.commands(VL_FILL_GRADIENT);
      ASSERT_EQ(fills.size(), 1u);
      const VlCommand& badge = fills[0];
      const auto side = static_cast<float>(c.size);
      EXPECT_EQ(badge.rect.width, side);
      EXPECT_EQ(badge.rect.height, side);
      EXPECT_FLOAT_EQ(badge.radii.tl, c.radius);
      EXPECT_FLOAT_EQ(badge.radii.br, c.radius);
      // From the top-left corner in primary to the bottom-right one in tertiary.
      EXPECT_EQ(badge.color, colors.primary);
      EXPECT_EQ(badge.color2, colors.tertiary);
      EXPECT_FLOAT_EQ(badge.x0, badge.rect.x);
      EXPECT_FLOAT_EQ(badge.y0, badge.rect.y);
      EXPECT_FLOAT_EQ(badge.x1, badge.rect.x + side);
      EXPECT_FLOAT_EQ(badge.y1, badge.rect.y + side);

      const auto* m = h.engine.drawnParagraph("M");
      ASSERT_NE(m, nullptr);
      EXPECT_FLOAT_EQ(m->size, c.fontSize);
      EXPECT_EQ(m->weight, 800);
      EXPECT_FLOAT_EQ(m->lineHeight, 1.0f);
      EXPECT_EQ(m->color, colors.onPrimary);
      const ui::Offset at = *h.engine.textPosition("M");
      // The recorded position is the paragraph's top-left corner, so half its measured size is
      // added before comparing centres.
      EXPECT_FLOAT_EQ(at.x + m->metrics.width / 2, badge.rect.x + side / 2);
      EXPECT_FLOAT_EQ(at.y + m->metrics.height / 2, badge.rect.y + side / 2);
    }
  }
}

}  // namespace
}  // namespace app::core
