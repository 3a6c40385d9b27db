#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/engine/support/platform_text.h"

namespace engine {
namespace {

using testing::PixelBounds;
using testing::PlatformText;

struct Style {
  const char* families = nullptr;
  float size = 14;
  float height = 0;  // a multiple of size; 0: the font's own
  float letterSpacing = 0;
};

class TextLayoutTest : public ::testing::Test {
 protected:
  uint64_t layout(const std::string& text, const Style& style, const char* language, float maxWidth,
                  VlParagraphMetrics* metrics) {
    VlTextRun run{};
    run.text = text.data();
    run.textLength = text.size();
    run.families = style.families;
    run.size = style.size;
    run.weight = 400;
    run.height = style.height;
    run.letterSpacing = style.letterSpacing;
    run.color = 0xFF000000u;
    VlParagraphDesc desc{};
    desc.runs = &run;
    desc.runCount = 1;
    desc.maxWidth = maxWidth;
    desc.language = language;
    return text_.layout(desc, metrics);
  }

  PlatformText text_;
};

// The type scale's line heights: every line of a paragraph is exactly that tall, and the first
// line's ascent and descent sit centred in it, on both platforms.
TEST_F(TextLayoutTest, LineHeightIsTheLinePitch) {
  struct Case {
    float size;
    float lineHeight;
    const char* language;
    const char* text;
  };
  const Case kCases[] = {
      {12, 16, "en", "Reset the meter after changing the refresh rate of the display"},
      {14, 20, "en", "Reset the meter after changing the refresh rate of the display"},
      {22, 28, "de", "Messung nach dem Wechsel der Bildwiederholrate neu starten"},
      {11, 16, "ru",
       "\xD0\xA1\xD0\xB1\xD1\x80\xD0\xBE\xD1\x81\xD0\xB8\xD1\x82\xD1\x8C \xD0\xB8\xD0\xB7"
       "\xD0\xBC\xD0\xB5\xD1\x80\xD0\xB5\xD0\xBD\xD0\xB8\xD0\xB5 \xD1\x87\xD0\xB0\xD1\x81"
       "\xD1\x82\xD0\xBE\xD1\x82\xD1\x8B \xD0\xBA\xD0\xB0\xD0\xB4\xD1\x80\xD0\xBE\xD0\xB2"},
      // 計測をやり直して表示モードを確認します
      {14, 20, "ja",
       "\xE8\xA8\x88\xE6\xB8\xAC\xE3\x82\x92\xE3\x82\x84\xE3\x82\x8A\xE7\x9B\xB4\xE3\x81\x97"
       "\xE3\x81\xA6\xE8\xA1\xA8\xE7\xA4\xBA\xE3\x83\xA2\xE3\x83\xBC\xE3\x83\x89\xE3\x82\x92"
       "\xE7\xA2\xBA\xE8\xAA\x8D\xE3\x81\x97\xE3\x81\xBE\xE3\x81\x99"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.size));
    VlParagraphMetrics natural{};
    ASSERT_NE(layout(c.text, {.size = c.size}, c.language, -1, &natural), 0u);
    ASSERT_EQ(natural.lineCount, 1);
    VlParagraphMetrics wrapped{};
    ASSERT_NE(layout(c.text, {.size = c.size, .height = c.lineHeight / c.size}, c.language,
                     8 * c.size, &wrapped),
              0u);
    ASSERT_GE(wrapped.lineCount, 2);
    EXPECT_NEAR(wrapped.height, static_cast<float>(wrapped.lineCount) * c.lineHeight, 0.01f);
    EXPECT_NEAR(wrapped.baseline, (c.lineHeight - natural.height) / 2 + natural.baseline, 0.05f);
  }
}

// What is drawn follows the metrics: the second line lies one line height below the first, the
// first line's baseline where the metrics say.
TEST_F(TextLayoutTest, LinesAreDrawnOneLineHeightApartOnTheBaseline) {
  struct Case {
    float size;
    float lineHeight;
  };
  for (const Case c : {Case{12, 16}, Case{14, 20}, Case{22, 28}}) {
    SCOPED_TRACE(c.size);
    const Style style{.size = c.size, .height = c.lineHeight / c.size};
    VlParagraphMetrics one{};
    VlParagraphMetrics two{};
    const uint64_t single = layout("H", style, "en", -1, &one);
    const uint64_t pair = layout("H\nH", style, "en", -1, &two);
    ASSERT_EQ(two.lineCount, 2);
    EXPECT_NEAR(two.height, 2 * c.lineHeight, 0.01f);
    const PixelBounds h = text_.draw(single, 10, 10, 80, 120);
    const PixelBounds hh = text_.draw(pair, 10, 10, 80, 120);
    ASSERT_TRUE(h.any() && hh.any());
    EXPECT_NEAR(h.bottom + 1, 10 + one.baseline, 1.0) << "an H stands on the baseline";
    EXPECT_EQ(hh.top, h.top);
    EXPECT_NEAR(hh.bottom - h.bottom, c.lineHeight, 1.0);
  }
}

// A box as wide as its text's own width (what an intrinsic width asks for) keeps it on one line,
// with letter spacing too.
TEST_F(TextLayoutTest, TextFitsTheWidthItMeasured) {
  const char* kTexts[] = {
      "Zeigt, ob ein Bildschirm seine Bildrate liefert.",
      "Shows whether a display delivers its refresh rate.", "View licenses",
      "è¡¨ç¤ºã¢ã¼ã",  // 表示モード
  };
  for (const char* text : kTexts) {
    for (const Style& style :
         {Style{.size = 11, .letterSpacing = 0.5f}, Style{.size = 14, .letterSpacing = 0.25f},
          Style{.size = 16, .letterSpacing = 0.15f}, Style{.size = 24}}) {
      SCOPED_TRACE(std::string(text) + " " + std::to_string(style.size));
      VlParagraphMetrics natural{};
      ASSERT_NE(layout(text, style, "de", -1, &natural), 0u);
      VlParagraphMetrics fitted{};
      ASSERT_NE(layout(text, style, "de", natural.width, &fitted), 0u);
      EXPECT_EQ(fitted.lineCount, 1);
      EXPECT_FLOAT_EQ(fitted.width, natural.width);
    }
  }
}

// Korean breaks only at the spaces between words, on both platforms: a line never ends inside
// a word while the word fits, and the joiners that keep it whole take no room.
TEST_F(TextLayoutTest, KoreanBreaksOnlyBetweenWords) {
  const Style style{.size = 20};
  const std::string kWords[] = {"프레임이", "디스플레이가", "표시합니다"};
  float widest = 0;
  for (const std::string& word : kWords) {
    VlParagraphMetrics metrics{};
    ASSERT_NE(layout(word, style, "ko", -1, &metrics), 0u);
    // Each syllable laid out alone holds no joiner; together they are exactly as wide.
    float syllables = 0;
    for (std::size_t at = 0; at < word.size(); at += 3) {
      VlParagraphMetrics one{};
      ASSERT_NE(layout(word.substr(at, 3), style, "ko", -1, &one), 0u);
      syllables += one.width;
    }
    EXPECT_NEAR(metrics.width, syllables, 0.05f) << word;
    widest = std::max(widest, metrics.width);
  }
  const std::string sentence = kWords[0] + " " + kWords[1] + " " + kWords[2];
  // Room for the widest word and half a syllable more: each word on a line of its own.
  for (const float room : {widest + 0.5f * style.size, widest + 1.5f * style.size}) {
    SCOPED_TRACE(room);
    VlParagraphMetrics wrapped{};
    ASSERT_NE(layout(sentence, style, "ko", room, &wrapped), 0u);
    EXPECT_EQ(wrapped.lineCount, 3);
    EXPECT_NEAR(wrapped.width, widest, 0.05f) << "a line ended inside a word";
  }
  // A word wider than its line fares as a Latin one does: broken as a last resort where the
  // platform does that (Pango, Windows), left whole where it does not (Wine's DirectWrite).
  VlParagraphMetrics narrow{};
  ASSERT_NE(layout(kWords[1], style, "ko", 2.5f * style.size, &narrow), 0u);
  VlParagraphMetrics latin{};
  ASSERT_NE(layout("Bildwiederholfrequenzmessung", style, "de", 2.5f * style.size, &latin), 0u);
  EXPECT_EQ(narrow.lineCount > 1, latin.lineCount > 1);
  if (latin.lineCount > 1) {
    EXPECT_LE(narrow.width, 2.5f * style.size);
  }
}

// Icons are centred by their outline: the engine reports where a glyph's ink is, and an icon
// placed by it draws its ink in the middle of its square.
TEST_F(TextLayoutTest, IconInkIsReportedWhereItIsDrawn) {
  const std::string kIcons[] = {
      "\xEE\x97\x95",  // refresh
      "\xEE\x97\x8A",  // check
      "\xEE\x83\xA1",  // mail outline
      "\xEE\xA2\x94",  // language
      "\xEE\x97\x94",  // more vert
  };
  for (const float size : {24.0f, 18.0f, 13.0f}) {
    for (const std::string& icon : kIcons) {
      SCOPED_TRACE(icon + " " + std::to_string(size));
      VlParagraphMetrics metrics{};
      const uint64_t glyph =
          layout(icon, {.families = "Material Icons", .size = size, .height = 1.0f}, nullptr, -1,
                 &metrics);
      ASSERT_NE(glyph, 0u);
      ASSERT_GT(metrics.ink.width, 0);
      ASSERT_GT(metrics.ink.height, 0);
      // A square at (20, 20), the glyph placed as the toolkit's icon places it.
      const float centre = 20 + size / 2;
      const float x = centre - (metrics.ink.x + metrics.ink.width / 2);
      const float y = centre - (metrics.ink.y + metrics.ink.height / 2);
      const PixelBounds ink = text_.draw(glyph, x, y, 64, 64);
      ASSERT_TRUE(ink.any());
      EXPECT_NEAR(ink.centreX(), centre, 1.0);
      EXPECT_NEAR(ink.centreY(), centre, 1.0);
      EXPECT_NEAR(ink.left, x + metrics.ink.x, 1.0);
      EXPECT_NEAR(ink.top, y + metrics.ink.y, 1.0);
    }
  }
}

}  // namespace
}  // namespace engine
