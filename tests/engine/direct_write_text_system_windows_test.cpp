#include "engine/src/text/direct_write_text_system_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/src/raster/direct2d_rasterizer_windows.h"
#include "engine/src/system/executable_folder.h"
#include "engine/src/text/paragraph_cache.h"
#include "engine/src/text/shaped_paragraph.h"
#include "tests/engine/offscreen_target_windows.h"

namespace engine {
namespace {

using testing::OffscreenTarget;

constexpr uint32_t kWhite = 0xFFFFFFFF;
const std::string kLongText =
    "Frames are counted as the window presents them, not as they are asked for.";

struct Ink {
  int left = -1;
  int right = -1;
  int top = -1;
  int bottom = -1;
  bool any() const { return left >= 0; }
};

class DirectWriteTextSystemTest : public ::testing::Test {
 protected:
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
    if (!target.valid())
      return {};
    VlCommand draw{};
    draw.kind = VL_PARAGRAPH;
    draw.paragraph = handle;
    draw.x0 = 10;
    draw.y0 = 10;
    const std::vector<VlCommand> commands{draw};
    rasterizer.paint(target.begin(), commands, 1.0f);
    const RenderedImage image = target.read();
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (image.pixel(x, y) == kWhite)
          continue;
        ink.left = ink.left < 0 ? x : std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = ink.top < 0 ? y : ink.top;
        ink.bottom = y;
      }
    }
    return ink;
  }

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
  EXPECT_FALSE(textSystem.resolveFamily("No Such Family, Neither This", "", &collection).empty());
  EXPECT_FALSE(textSystem.resolveFamily(nullptr, "ja", &collection).empty());
}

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
  layout(kLongText, nullptr, nullptr, 150, 0, false, VL_ALIGN_START, &whole);
  const uint64_t handle =
      layout(kLongText, nullptr, nullptr, 150, 2, true, VL_ALIGN_START, &ellipsized);
  layout(kLongText, nullptr, nullptr, 150, 2, false, VL_ALIGN_START, &cut);
  EXPECT_GT(whole.lineCount, 2);
  EXPECT_EQ(whole.exceeded, 0);
  for (const VlParagraphMetrics& metrics : {ellipsized, cut}) {
    EXPECT_EQ(metrics.lineCount, 2);
    EXPECT_EQ(metrics.exceeded, 1);
    EXPECT_LT(metrics.height, whole.height);
    EXPECT_LE(metrics.width, 150.0f);
  }
  // Nothing shows below the second line.
  const Ink ink = inkOf(handle);
  ASSERT_TRUE(ink.any());
  EXPECT_LE(ink.bottom, 10 + static_cast<int>(ellipsized.height) + 1);
}

TEST_F(DirectWriteTextSystemTest, AlignmentPlacesTheLineInTheBox) {
  const Ink start = inkOf(layout("centred", nullptr, nullptr, 200, 0, false, VL_ALIGN_START));
  const Ink centre = inkOf(layout("centred", nullptr, nullptr, 200, 0, false, VL_ALIGN_CENTER));
  const Ink end = inkOf(layout("centred", nullptr, nullptr, 200, 0, false, VL_ALIGN_END));
  ASSERT_TRUE(start.any() && centre.any() && end.any());
  EXPECT_LE(start.left, 14);
  EXPECT_NEAR((centre.left + centre.right) / 2.0, 10 + 100, 3);
  EXPECT_NEAR(end.right, 10 + 200, 3);
}

TEST_F(DirectWriteTextSystemTest, BaselineLiesWithinTheFirstLine) {
  VlParagraphMetrics metrics{};
  layout("Baseline", nullptr, nullptr, -1, 0, false, VL_ALIGN_START, &metrics);
  EXPECT_EQ(metrics.lineCount, 1);
  EXPECT_GT(metrics.baseline, 0.5f * metrics.height);
  EXPECT_LT(metrics.baseline, metrics.height);
}

}  // namespace
}  // namespace engine
