/*
 * Shows texts and icons and inspects the paragraphs the harness's engine received: their style,
 * width limit and position, and how many were laid out or are still alive. Paragraphs are looked
 * up by their exact text, so an icon is found by the UTF-8 form of its codepoint. The engine's
 * text measures are simple and fixed, a character being half the font size wide, which is what the
 * expected widths rest on.
 */
#include "ui/views/text.h"

#include <gtest/gtest.h>

#include "tests/ui/support/harness.h"
#include "ui/core/inherited.h"
#include "ui/core/locale.h"
#include "ui/views/align.h"
#include "ui/views/icon.h"
#include "ui/views/sized_box.h"

namespace ui {
namespace {

using testing::Harness;
using testing::Probe;

// The merge goes field by field: weight 700 replaces the surrounding 400, while size and colour,
// unset on the text, come from the default.
TEST(Text, TakesUnsetStyleFieldsFromTheDefaultStyleAroundIt) {
  Harness h;
  h.show(DefaultTextStyle({.size = 20.0f, .weight = 400, .color = 0xFFFF0000u},
                          Align(Alignment::topLeft(),
                                Text("Hello", {.style = {.weight = 700, .letterSpacing = 0.8f}}))));
  const auto* p = h.engine.drawnParagraph("Hello");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->size, 20);
  EXPECT_EQ(p->weight, 700);
  EXPECT_EQ(p->letterSpacing, 0.8f);
  EXPECT_EQ(p->color, 0xFFFF0000u);
  EXPECT_EQ(p->family, "") << "no family: the platform's default";
}

TEST(Text, PassesLineLimitEllipsisAndLanguageToTheEngine) {
  Harness h;
  // The language reaches the paragraph from the locale above it; the text itself is given none.
  h.show(Inherited<Locale>(
      {.languageCode = "zh"},
      Align(Alignment::topLeft(),
            SizedBox::width(
                50, Probe(h.probes, "text",
                          Text("a rather long line of text",
                               {.style = {.size = 10.0f}, .maxLines = 1, .ellipsis = true}))))));
  const auto* p = h.engine.drawnParagraph("a rather long line of text");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->maxLines, 1);
  EXPECT_TRUE(p->ellipsis);
  EXPECT_EQ(p->maxWidth, 50);
  EXPECT_EQ(p->language, "zh");
  EXPECT_EQ(h.rect("text").size(), (Size{50, 12})) << "one line of 1.2 × 10";
}

// Centring depends on the width the paragraph was laid out with, so a loose text must not keep the
// window's width. Four characters at size 14 take 4 x 7 = 28, and that becomes the paragraph's
// width; a tight box keeps its 100.
TEST(Text, CentredTextIsLaidOutAtTheWidthOfItsOwnBox) {
  struct Case {
    const char* name;
    bool tight;
    float expectedWidth;
  };
  for (const Case c : {Case{"loose: as wide as the text", false, 28},
                       Case{"tight: as wide as the box", true, 100}}) {
    SCOPED_TRACE(c.name);
    Harness h;
    AnyView text = Text("abcd", {.style = {.size = 14.0f}, .align = TextAlign::center});
    h.show(Align(Alignment::topLeft(), c.tight ? AnyView(SizedBox::width(100, text)) : text));
    const auto* p = h.engine.drawnParagraph("abcd");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->maxWidth, c.expectedWidth);
    EXPECT_EQ(h.engine.liveParagraphs().size(), 1u) << "the first try was released";
  }
}

// A new view with equal content must reuse the existing paragraph.
TEST(Text, LaysOutAgainOnlyWhenTheTextOrTheWidthChanges) {
  Harness h;
  const auto scene = [](const char* text, float width) {
    return Align(Alignment::topLeft(), SizedBox::width(width, Text(text)));
  };
  h.show(scene("one", 100));
  // Used as the base for the later counts, so it does not matter how many layouts the first show
  // took.
  const int first = h.engine.layoutCalls;
  h.show(scene("one", 100));
  EXPECT_EQ(h.engine.layoutCalls, first);
  h.show(scene("one", 90));
  EXPECT_EQ(h.engine.layoutCalls, first + 1);
  h.show(scene("two", 90));
  EXPECT_EQ(h.engine.layoutCalls, first + 2);
}

TEST(Icon, DrawsTheGlyphFromTheIconFontCentredInASquare) {
  Harness h;
  h.show(Align(Alignment::topLeft(),
               Probe(h.probes, "icon", Icon(0xe5d5, {.size = 18.0f, .color = 0xFF112233u}))));
  EXPECT_EQ(h.rect("icon").size(), (Size{18, 18}));
  const auto* p = h.engine.drawnParagraph("\xEE\x97\x95");  // U+E5D5 in UTF-8
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->family, kIconFontFamily);
  EXPECT_EQ(p->size, 18);
  // With a line height of 1 the line box is as high as the icon, 18, instead of the taller line of
  // ordinary text.
  EXPECT_EQ(p->lineHeight, 1.0f);
  EXPECT_EQ(p->color, 0xFF112233u);
}

// The ink is given as x, y, width and height within the line. In the first case its middle is at 3
// + 6 = 9 across, already the middle of 18, and at 6 down, so it moves down by 3. In the second
// the middle is at 8 + 7 = 15 down, so it moves up by 6. Without ink, the 9 wide line box moves
// right by (18 - 9) / 2 = 4.5.
TEST(Icon, CentresTheGlyphsInkNotItsLineBox) {
  struct Case {
    VlRect ink;
    Offset expected;
    const char* why;
  };
  const Case kCases[] = {
      {{3, 0, 12, 12}, {0, 3}, "a glyph drawn high in its line sits lower"},
      {{1, 8, 16, 14}, {0, -6}, "a glyph hanging below its line sits higher"},
      {{0, 0, 0, 0}, {4.5f, 0}, "without ink the line box (9 x 18 here) is centred"},
  };
  for (const Case& c : kCases) {
    Harness h;
    // Set before the icon is shown, since its position is worked out from these bounds.
    h.engine.ink = c.ink;
    h.show(Align(Alignment::topLeft(), Icon(0xe5d5, {.size = 18.0f})));
    const auto position = h.engine.textPosition("\xEE\x97\x95");
    ASSERT_TRUE(position.has_value()) << c.why;
    EXPECT_EQ(*position, c.expected) << c.why;
  }
}

// One codepoint for each encoded length, from one byte to four.
TEST(Icon, EncodesCodepointsAsUtf8) {
  EXPECT_EQ(utf8(U'A'), "A");
  EXPECT_EQ(utf8(U'\u00DF'), "\xC3\x9F");
  EXPECT_EQ(utf8(U'\u2014'), "\xE2\x80\x94");
  EXPECT_EQ(utf8(U'\U0001F600'), "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace ui
