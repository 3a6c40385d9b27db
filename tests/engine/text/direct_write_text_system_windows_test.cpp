/*
 * Lays paragraphs out with DirectWrite and checks both the metrics reported and the pixels drawn.
 * A layout goes through the ParagraphCache, which asks the text system to shape it and returns a
 * handle. The handle goes into a VL_PARAGRAPH command, the rasterizer looks the paragraph up in
 * the same cache and paints it on an offscreen target, and the image read back is scanned for
 * pixels that are not white. The handles are not released by the tests; the cache lives as long as
 * its fixture.
 */
#include "engine/src/text/direct_write_text_system_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/src/raster/direct2d_rasterizer_windows.h"
#include "engine/src/system/executable_folder.h"
#include "engine/src/text/paragraph_cache.h"
#include "engine/src/text/shaped_paragraph.h"
#include "tests/engine/support/offscreen_target_windows.h"

namespace engine {
namespace {

using testing::OffscreenTarget;

// The comparison with this value is exact, so the faintest antialiased edge pixel counts as ink.
constexpr uint32_t kWhite = 0xFFFFFFFF;
const std::string kLongText =
    "Frames are counted as the window presents them, not as they are asked for.";

// The bounds are pixel indices and include the last column and row with ink. A value of -1 means
// that no ink was found, and all four are set together, so any() needs to look at only one.
struct Ink {
  int left = -1;
  int right = -1;
  int top = -1;
  int bottom = -1;
  bool any() const { return left >= 0; }
};

class DirectWriteTextSystemTest : public ::testing::Test {
 protected:
  // Describes a paragraph of a single run and returns its cache handle. The run points into the
  // caller's text and the description points at the local run, so both are valid only during the
  // call to the cache. The defaults ask for unbounded width and no limit on lines.
  uint64_t layout(const std::string& text, const char* families, const char* language,
                  float maxWidth = -1, int maxLines = 0, bool ellipsis = false,
                  uint32_t align = VL_ALIGN_START, VlParagraphMetrics* metrics = nullptr) {
    VlTextRun run{};
    run.text = text.data();
    run.textLength = text.size();
    run.families = families;
    run.size = 16;
    run.weight = 400;
    run.color = 0xFF000000;
    run.language = language;
    VlParagraphDesc desc{};
    desc.runs = &run;
    desc.runCount = 1;
    desc.maxWidth = maxWidth;
    desc.maxLines = maxLines;
    desc.ellipsis = ellipsis ? 1 : 0;
    desc.align = align;
    VlParagraphMetrics ignored{};
    return paragraphs.layout(desc, metrics != nullptr ? metrics : &ignored);
  }

  // Where a paragraph drawn at (10, 10) on a 300 x 100 white target leaves ink.
  Ink inkOf(uint64_t handle) {
    OffscreenTarget target(300, 100);
    // Without a target the result holds no ink, so the callers' checks of any() fail instead of
    // comparing bounds that were never measured.
    if (!target.valid())
      return {};
    VlCommand draw{};
    draw.kind = VL_PARAGRAPH;
    draw.paragraph = handle;
    draw.x0 = 10;
    draw.y0 = 10;
    const std::vector<VlCommand> commands{draw};
    // At scale 1 a layout unit is one pixel, so the tests can compare ink directly with widths and
    // heights.
    rasterizer.paint(target.begin(), commands, 1.0f);
    const RenderedImage image = target.read();
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (image.pixel(x, y) == kWhite)
          continue;
        // The test for a negative value keeps the initial -1 from winning the minimum. Rows are
        // visited from the top down, so the first with ink is the top and the latest is the
        // bottom, while left and right can still grow on a later row: ink at x = 12 and then at x
        // = 9 gives left = 9.
        ink.left = ink.left < 0 ? x : std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = ink.top < 0 ? y : ink.top;
        ink.bottom = y;
      }
    }
    return ink;
  }

  // The order of these three members matters. The cache's shaper calls textSystem and the
  // rasterizer is built on the cache, so each is constructed after what it uses and destroyed
  // before it.
  DirectWriteTextSystem textSystem{executableFolder() + "\\data\\assets\\fonts"};
  ParagraphCache paragraphs{[this](const VlParagraphDesc& desc) { return textSystem.shape(desc); }};
  Direct2DRasterizer rasterizer{paragraphs};
};

TEST_F(DirectWriteTextSystemTest, IconFontComesFromTheAppsFonts) {
  ASSERT_TRUE(textSystem.valid());
  IDWriteFontCollection* collection = nullptr;
  EXPECT_EQ(textSystem.resolveFamily("Material Icons", "", &collection), L"Material Icons");
  const uint64_t icons = layout("\xEE\xA1\xBD", "Material Icons", nullptr);
  ASSERT_NE(icons, 0u);
  EXPECT_TRUE(inkOf(icons).any());
}

TEST_F(DirectWriteTextSystemTest, MissingFamiliesFallBackToAnInstalledUiFamily) {
  IDWriteFontCollection* collection = nullptr;
  // Both names in the comma-separated list are unknown. Which family comes back depends on the
  // machine, so the test asks only that there is one.
  EXPECT_FALSE(textSystem.resolveFamily("No Such Family, Neither This", "", &collection).empty());
  EXPECT_FALSE(textSystem.resolveFamily(nullptr, "ja", &collection).empty());
}

// No families are given, so the face must come from the language and the fallback. Each text has
// to get a handle, a plausible width and some ink.
TEST_F(DirectWriteTextSystemTest, EveryScriptFindsAFace) {
  struct Case {
    const char* text;
    const char* language;
  };
  const Case kCases[] = {
      {"Latin", "en"},
      {"\xD0\x9A\xD0\xB0\xD0\xB4\xD1\x80\xD1\x8B", "ru"},
      {"\xE5\x88\xB7\xE6\x96\xB0\xE7\x8E\x87", "zh"},
      {"\xE3\x83\x95\xE3\x83\xAC\xE3\x83\xBC\xE3\x83\xA0", "ja"},
      {"\xED\x94\x84\xEB\xA0\x88\xEC\x9E\x84", "ko"},
  };
  for (const Case& c : kCases) {
    VlParagraphMetrics metrics{};
    const uint64_t handle =
        layout(c.text, nullptr, c.language, -1, 0, false, VL_ALIGN_START, &metrics);
    ASSERT_NE(handle, 0u) << c.language;
    EXPECT_GT(metrics.width, 10.0f) << c.language;
    const Ink ink = inkOf(handle);
    EXPECT_TRUE(ink.any()) << c.language;
  }
}

TEST_F(DirectWriteTextSystemTest, MaxLinesCutTheTextAndSayTheyDid) {
  VlParagraphMetrics whole{};
  VlParagraphMetrics ellipsized{};
  VlParagraphMetrics cut{};
  // The same text and width without a line limit gives the height and line count that the two
  // limited layouts are measured against.
  layout(kLongText, nullptr, nullptr, 150, 0, false, VL_ALIGN_START, &whole);
  const uint64_t handle =
      layout(kLongText, nullptr, nullptr, 150, 2, true, VL_ALIGN_START, &ellipsized);
  layout(kLongText, nullptr, nullptr, 150, 2, false, VL_ALIGN_START, &cut);
  EXPECT_GT(whole.lineCount, 2);
  EXPECT_EQ(whole.exceeded, 0);
  // Cutting must be reported in the same way with and without an ellipsis, and the ellipsis may
  // not push a line past the 150 units allowed.
  for (const VlParagraphMetrics& metrics : {ellipsized, cut}) {
    EXPECT_EQ(metrics.lineCount, 2);
    EXPECT_EQ(metrics.exceeded, 1);
    EXPECT_LT(metrics.height, whole.height);
    EXPECT_LE(metrics.width, 150.0f);
  }
  // Nothing shows below the second line.
  const Ink ink = inkOf(handle);
  ASSERT_TRUE(ink.any());
  // The paragraph starts at y = 10. The cast drops the fraction of the height and the added 1
  // makes up for it: a height of 42.6 allows ink down to row 53.
  EXPECT_LE(ink.bottom, 10 + static_cast<int>(ellipsized.height) + 1);
}

// The box is 200 wide and drawn at x = 10, so it spans 10 to 210 with its middle at 110. The
// tolerances leave room for the space a glyph keeps on its sides.
TEST_F(DirectWriteTextSystemTest, AlignmentPlacesTheLineInTheBox) {
  const Ink start = inkOf(layout("centred", nullptr, nullptr, 200, 0, false, VL_ALIGN_START));
  const Ink centre = inkOf(layout("centred", nullptr, nullptr, 200, 0, false, VL_ALIGN_CENTER));
  const Ink end = inkOf(layout("centred", nullptr, nullptr, 200, 0, false, VL_ALIGN_END));
  ASSERT_TRUE(start.any() && centre.any() && end.any());
  EXPECT_LE(start.left, 14);
  EXPECT_NEAR((centre.left + centre.right) / 2.0, 10 + 100, 3);
  EXPECT_NEAR(end.right, 10 + 200, 3);
}

// The ink a paragraph reports bounds the damage its changes make and its bitmap: every pixel
// it draws must lie inside, at every scale, and it must not be much larger than what draws.
TEST_F(DirectWriteTextSystemTest, InkHoldsEveryPixelDrawnAndLittleMore) {
  struct Case {
    const char* text;
    float size;
    int weight;
    bool underline;
    float scale;
  };
  // The rows vary what can push ink outside the plain line box: descenders and overhangs, a large
  // heavy face, an underline, other scripts and fractional scales.
  const Case kCases[] = {
      {"59.94 Hz", 14, 400, false, 1.0f},
      {"fjgpqy W/f", 22, 400, false, 1.5f},
      {"60", 72, 800, false, 2.0f},
      {"mirzol.app", 12, 400, true, 1.25f},
      {"\xD0\x9A\xD0\xB0\xD0\xB4\xD1\x80\xD1\x8B", 16, 600, false, 1.5f},
      {"\xE3\x83\x95\xE3\x83\xAC\xE3\x83\xBC\xE3\x83\xA0", 16, 400, false, 1.0f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    VlTextRun run{};
    run.text = text.data();
    run.textLength = text.size();
    run.size = c.size;
    run.weight = c.weight;
    run.color = 0xFF000000;
    run.underline = c.underline ? 1 : 0;
    VlParagraphDesc desc{};
    desc.runs = &run;
    desc.runCount = 1;
    desc.maxWidth = -1;
    VlParagraphMetrics metrics{};
    const uint64_t handle = paragraphs.layout(desc, &metrics);
    ASSERT_NE(handle, 0u);
    const VlRect& ink = metrics.ink;
    ASSERT_GT(ink.width, 0.0f);
    // The target grows with the scale, so the same layout area is visible in each case: at 1.5 it
    // is 600 x 240 pixels.
    OffscreenTarget target(static_cast<int>(400 * c.scale), static_cast<int>(160 * c.scale));
    ASSERT_TRUE(target.valid());
    VlCommand draw{};
    draw.kind = VL_PARAGRAPH;
    draw.paragraph = handle;
    draw.x0 = 10;
    draw.y0 = 10;
    const std::vector<VlCommand> commands{draw};
    rasterizer.paint(target.begin(), commands, c.scale);
    const RenderedImage image = target.read();
    Ink drawn;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (image.pixel(x, y) == kWhite)
          continue;
        drawn.left = drawn.left < 0 ? x : std::min(drawn.left, x);
        drawn.right = std::max(drawn.right, x);
        drawn.top = drawn.top < 0 ? y : drawn.top;
        drawn.bottom = y;
      }
    }
    ASSERT_TRUE(drawn.any());
    // The reported ink is relative to the paragraph's origin in layout units. Adding the drawing
    // position and then scaling gives pixels: an ink.x of -1 at scale 1.5 puts the left edge at
    // 13.5.
    const float left = (10 + ink.x) * c.scale;
    const float top = (10 + ink.y) * c.scale;
    const float right = (10 + ink.x + ink.width) * c.scale;
    const float bottom = (10 + ink.y + ink.height) * c.scale;
    // An edge inside a pixel may colour that whole pixel, so the bounds are rounded outwards. The
    // drawn right and bottom are the last inked indices, hence the strict comparison: a right edge
    // at 50.4 rounds up to 51 and allows pixel 50.
    EXPECT_GE(drawn.left, std::floor(left));
    EXPECT_GE(drawn.top, std::floor(top));
    EXPECT_LT(drawn.right, std::ceil(right));
    EXPECT_LT(drawn.bottom, std::ceil(bottom));
    // The allowance is three layout units on each side, so it scales too: 6 pixels at scale 2.
    const float slack = 3 * c.scale;
    EXPECT_LE(static_cast<float>(drawn.left) - left, slack);
    EXPECT_LE(static_cast<float>(drawn.top) - top, slack);
    EXPECT_LE(right - static_cast<float>(drawn.right), slack);
    EXPECT_LE(bottom - static_cast<float>(drawn.bottom), slack);
  }
}

// Metrics alone decide here, with nothing drawn. The baseline is measured from the top and must
// fall in the lower half of the single line, with room left below it for descenders.
TEST_F(DirectWriteTextSystemTest, BaselineLiesWithinTheFirstLine) {
  VlParagraphMetrics metrics{};
  layout("Baseline", nullptr, nullptr, -1, 0, false, VL_ALIGN_START, &metrics);
  EXPECT_EQ(metrics.lineCount, 1);
  EXPECT_GT(metrics.baseline, 0.5f * metrics.height);
  EXPECT_LT(metrics.baseline, metrics.height);
}

}  // namespace
}  // namespace engine
