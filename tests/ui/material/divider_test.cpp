/*
 * Checks how much room dividers take and where they draw their line within it. The tests lay out a
 * divider in a stretched row or column, read its rectangle through a probe, and compare that with
 * the single filled shape the engine recorded. The other children paint nothing, so that one fill
 * has to be the line.
 */
#include "ui/material/divider.h"

#include <gtest/gtest.h>

#include "tests/ui/support/harness.h"
#include "tests/ui/support/material_app.h"
#include "ui/material/theme.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"
#include "ui/views/sized_box.h"

namespace ui {
namespace {

using testing::Harness;
using testing::lightTheme;
using testing::Probe;

TEST(VerticalDivider, TakesItsSpaceInAStretchedRowAndDrawsAFullHeightLine) {
  ThemeData theme = lightTheme();
  // Narrows the divider to the thickness of its line, so the row loses just one pixel to it.
  theme.divider.space = 1;
  Harness h({500, 300});
  h.show(Theme(theme, Row({Probe(h.probes, "panel", SizedBox::width(340)),
                           Probe(h.probes, "divider", VerticalDivider()),
                           Expanded(Probe(h.probes, "area", SizedBox(std::nullopt, std::nullopt)))},
                          {.crossAxisAlignment = CrossAxisAlignment::stretch})));
  // The panel ends at 340 and the divider fills 340 to 341, which leaves 500 - 341 = 159 for the
  // expanded area.
  EXPECT_EQ(h.rect("divider"), (Rect{340, 0, 1, 300}));
  EXPECT_EQ(h.rect("area"), (Rect{341, 0, 159, 300}));
  const auto fills = h.engine.commands(VL_FILL_RRECT);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].rect.x, 340);
  EXPECT_EQ(fills[0].rect.height, 300);
  EXPECT_EQ(fills[0].color, theme.colorScheme.outlineVariant);
}

TEST(HorizontalDivider, CentresItsLineInItsSpace) {
  Harness h({200, 100});
  h.show(Theme(lightTheme(), Column({Probe(h.probes, "divider", HorizontalDivider())},
                                    {.crossAxisAlignment = CrossAxisAlignment::stretch})));
  // With the theme's space left alone the divider is 16 px high.
  EXPECT_EQ(h.rect("divider"), (Rect{0, 0, 200, 16}));
  const auto fills = h.engine.commands(VL_FILL_RRECT);
  ASSERT_EQ(fills.size(), 1u);
  // The 1 px line is centred in 16 px: (16 - 1) / 2 = 7.5.
  EXPECT_EQ(fills[0].rect.y, 7.5f);
  EXPECT_EQ(fills[0].rect.height, 1);
}

}  // namespace
}  // namespace ui
