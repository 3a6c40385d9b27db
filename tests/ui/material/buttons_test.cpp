/*
 * Shows text and outlined buttons in a test harness and checks what comes out the other end: the
 * laid-out rectangle, the paragraphs drawn, the outline strokes and the pointer cursor. Each test
 * builds its own harness, shows one view and reads the engine's record of it. Positions are exact
 * sums of paddings, icon, gap and label width, so a change to any button metric moves several
 * expectations at once.
 */
#include "ui/material/buttons.h"

#include <gtest/gtest.h>

#include "tests/ui/support/harness.h"
#include "tests/ui/support/material_app.h"
#include "ui/core/color.h"
#include "ui/material/icons.h"
#include "ui/views/align.h"
#include "ui/views/flex.h"
#include "ui/views/icon.h"
#include "ui/views/sized_box.h"

namespace ui {
namespace {

using namespace testing;

TEST(OutlinedButton, LaysOutIconGapAndLabelInAnOutlinedPill) {
  int presses = 0;
  Harness h;
  h.show(materialApp(Align(
      Alignment::topLeft(),
      Probe(h.probes, "button",
            OutlinedButton(
                {.label = "Reset", .icon = icons::refresh, .onPressed = [&] { ++presses; }})))));
  // 16 + icon 18 + 8 + "Reset" (5 × 7) + 24.
  EXPECT_EQ(h.rect("button"), (Rect{0, 0, 101, 40}));
  const auto icon = h.engine.drawnParagraph(utf8(icons::refresh));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->size, 18);
  EXPECT_EQ(icon->color, lightTheme().colorScheme.primary);
  // The label starts where padding, icon and gap end: 16 + 18 + 8 = 42.
  EXPECT_EQ(h.engine.textPosition("Reset")->x, 42);
  const auto strokes = h.engine.commands(VL_STROKE_RRECT);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].color, lightTheme().colorScheme.outline);
  EXPECT_EQ(strokes[0].width, 1);
  EXPECT_EQ(strokes[0].radii.tl, 20 - 0.5f) << "the theme's radius, drawn half a pixel in";
  h.tap(50, 20);
  EXPECT_EQ(presses, 1);
}

// High contrast sets a text button apart by a border in the text colour; enlarged text takes
// a second line and a taller button rather than being cut.
TEST(TextButton, HighContrastBordersItAndLargeTextGrowsIt) {
  // A copy of the light theme with one flag changed, so any border that appears comes from that
  // flag and not from other colours or sizes.
  ThemeData high = lightTheme();
  high.highContrast = true;
  const auto button = [](const ThemeData& theme) {
    AnyView copy = TextButton({.label = "Copy all results", .onPressed = [] {}});
    return MaterialApplication(
        {.theme = theme, .home = Align(Alignment::topLeft(), SizedBox::width(200, copy))});
  };
  Harness standard;
  standard.show(button(lightTheme()));
  EXPECT_TRUE(standard.engine.commands(VL_STROKE_RRECT).empty()) << "no border normally";

  Harness h;
  h.show(button(high));
  const auto strokes = h.engine.commands(VL_STROKE_RRECT);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0].color, high.colorScheme.onSurface);
  // The one-pixel stroke is centred half a pixel inside each edge, so its rectangle is one pixel
  // lower than the button.
  EXPECT_EQ(strokes[0].rect.height, kButtonHeight - 1);

  Harness large;
  // The scale is set before the first show. At 7 px a character the 16 characters need 112 px and
  // fit the 200 px box; at twice the size they need 224 px and must wrap.
  large.runner.textScaleChanged(2.0f);
  large.show(button(high));
  const FakeParagraph* label = large.engine.drawnParagraph("Copy all results");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->size, 28);
  EXPECT_FALSE(label->metrics.exceeded) << "whole, on two lines";
  EXPECT_EQ(label->metrics.lineCount, 2);
  const auto grown = large.engine.commands(VL_STROKE_RRECT);
  ASSERT_EQ(grown.size(), 1u);
  EXPECT_GE(grown[0].rect.height, label->metrics.height - 1) << "the button holds both lines";
}

TEST(OutlinedButton, FilledToTheFullWidthKeepsItsContentCentred) {
  Harness h;
  h.show(materialApp(Align(
      Alignment::topLeft(),
      SizedBox::width(
          300, Column({Probe(h.probes, "button",
                             OutlinedButton(
                                 {.label = "Reset", .icon = icons::refresh, .onPressed = [] {}}))},
                      {.crossAxisAlignment = CrossAxisAlignment::stretch})))));
  // Stretch forces the button to the column's 300 px. Less the paddings of 16 and 24 that leaves
  // 260, and the label lands at 16 + 99.5 + 26 = 141.5, the 26 being icon and gap.
  EXPECT_EQ(h.rect("button").width, 300);
  // The 61 px of icon, gap and label sit in the middle of the 260 px between the paddings.
  EXPECT_EQ(h.engine.textPosition("Reset")->x, 16 + (260 - 61) / 2.0f + 26);
}

TEST(OutlinedButton, WithoutAnActionItIsGreyedAndIgnoresTaps) {
  Harness h;
  h.show(materialApp(Align(Alignment::topLeft(), OutlinedButton({.label = "Reset"}))));
  const auto label = h.engine.drawnParagraph("Reset");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->color, withOpacity(lightTheme().colorScheme.onSurface, 0.38f));
  // The point lies inside the button, so the arrow shows that a button without an action does not
  // ask for another cursor.
  h.move(10, 10);
  EXPECT_EQ(h.engine.cursor, VL_CURSOR_ARROW);
}

}  // namespace
}  // namespace ui
