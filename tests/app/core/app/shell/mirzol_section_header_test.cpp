/*
 * Checks the section header through the paragraphs the engine records: first the text after
 * upper-casing, then its style in both themes. Both tests put the header through the same helper,
 * which fixes the width it may use.
 */
#include "app/core/app/shell/mirzol_section_header.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/ui/theme/mirzol_theme.h"
#include "tests/ui/support/harness.h"
#include "ui/material/material_application.h"
#include "ui/views/align.h"
#include "ui/views/sized_box.h"

namespace app::core {
namespace {

// The fixed width of 300 is what the style test later finds as the paragraph's maximum width.
ui::AnyView scene(ui::AnyView child, ui::ThemeMode mode = ui::ThemeMode::light) {
  return ui::MaterialApplication(
      {.theme = MirzolTheme::light(),
       .darkTheme = MirzolTheme::dark(),
       .themeMode = mode,
       .home = ui::Align(ui::Alignment::topLeft(), ui::SizedBox::width(300, std::move(child)))});
}

TEST(MirzolSectionHeader, ShowsTheTextInFullUnicodeUpperCase) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // Some rows change length, so mapping one character to one would fail: "ß" becomes "SS" and the
  // single ligature "ﬁ" becomes "FI". The last row has no case and must come through unchanged.
  const Case kCases[] = {
      {"Display", "DISPLAY"},
      {"Straße", "STRASSE"},
      {"Gemessene Werte", "GEMESSENE WERTE"},
      {"Ölçülen değerler", "ÖLÇÜLEN DEĞERLER"},
      {"ﬁnale", "FINALE"},
      {"Измерено", "ИЗМЕРЕНО"},
      {"表示", "表示"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    ui::testing::Harness h;
    h.show(scene(MirzolSectionHeader(c.text)));
    EXPECT_TRUE(h.engine.textPosition(c.shown).has_value());
  }
}

TEST(MirzolSectionHeader, LabelMediumBoldSpacedInThePrimaryColourOnOneLine) {
  for (const ui::ThemeMode mode : {ui::ThemeMode::light, ui::ThemeMode::dark}) {
    const ui::ThemeData theme =
        mode == ui::ThemeMode::light ? MirzolTheme::light() : MirzolTheme::dark();
    ui::testing::Harness h;
    h.show(scene(MirzolSectionHeader("Reported refresh rates of this display"), mode));
    const auto* text = h.engine.drawnParagraph("REPORTED REFRESH RATES OF THIS DISPLAY");
    ASSERT_NE(text, nullptr);
    // The theme's size is optional and is dereferenced here, so the theme has to set it for
    // labelMedium.
    EXPECT_EQ(text->size, *theme.textTheme.labelMedium.size);
    EXPECT_EQ(text->weight, 700);
    EXPECT_FLOAT_EQ(text->letterSpacing, 0.8f);
    EXPECT_EQ(text->color, theme.colorScheme.primary);
    EXPECT_EQ(text->maxLines, 1);
    EXPECT_TRUE(text->ellipsis);
    EXPECT_EQ(text->maxWidth, 300) << "the full width";
  }
}

}  // namespace
}  // namespace app::core
