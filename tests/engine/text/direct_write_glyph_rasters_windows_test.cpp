#include "engine/src/text/direct_write_glyph_rasters_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/src/raster/direct2d_rasterizer_windows.h"
#include "engine/src/system/executable_folder.h"
#include "engine/src/text/direct_write_paragraph_windows.h"
#include "engine/src/text/direct_write_text_system_windows.h"
#include "engine/src/text/paragraph_cache.h"
#include "tests/engine/support/offscreen_target_windows.h"

namespace engine {
namespace {

using testing::OffscreenTarget;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kInk = 0xFF1A1B20;
constexpr uint32_t kAccent = 0xFF3050C0;

D2D1_COLOR_F colorOf(uint32_t argb) {
  return D2D1_COLOR_F{static_cast<float>((argb >> 16) & 0xFFu) / 255.0f,
                      static_cast<float>((argb >> 8) & 0xFFu) / 255.0f,
                      static_cast<float>(argb & 0xFFu) / 255.0f,
                      static_cast<float>((argb >> 24) & 0xFFu) / 255.0f};
}

struct Box {
  int left = -1;
  int top = -1;
  int right = -1;
  int bottom = -1;
  int pixels = 0;
};

Box inkOf(const RenderedImage& image) {
  Box box;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.pixel(x, y) == kWhite)
        continue;
      box.left = box.left < 0 ? x : std::min(box.left, x);
      box.top = box.top < 0 ? y : box.top;
      box.right = std::max(box.right, x);
      box.bottom = y;
      ++box.pixels;
    }
  }
  return box;
}

int largestChannelDifference(uint32_t a, uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift < 32; shift += 8)
    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFFu) -
                                         static_cast<int>((b >> shift) & 0xFFu)));
  return largest;
}

// Pixels of `image` that differ strongly from the pixel at their place in `other` and from each
// of its eight neighbours.
int unmatched(const RenderedImage& image, const RenderedImage& other) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      int best = 255;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (x + dx >= 0 && x + dx < other.width && y + dy >= 0 && y + dy < other.height)
            best = std::min(
                best, largestChannelDifference(image.pixel(x, y), other.pixel(x + dx, y + dy)));
      count += best > 96 ? 1 : 0;
    }
  }
  return count;
}

class GlyphRastersTest : public ::testing::Test {
 protected:
  struct Text {
    std::string content{};
    const char* language = nullptr;
    float size = 16;
    int weight = 400;
    float maxWidth = -1;
    int maxLines = 0;
    bool ellipsis = false;
    bool underline = false;
    std::string second{};  // a run in the accent colour after the first
  };

  uint64_t layout(const Text& text) {
    VlTextRun runs[2]{};
    for (VlTextRun& run : runs) {
      run.size = text.size;
      run.weight = text.weight;
      run.language = text.language;
      run.underline = text.underline ? 1 : 0;
    }
    runs[0].text = text.content.data();
    runs[0].textLength = text.content.size();
    runs[0].color = kInk;
    runs[1].text = text.second.data();
    runs[1].textLength = text.second.size();
    runs[1].color = kAccent;
    VlParagraphDesc desc{};
    desc.runs = runs;
    desc.runCount = text.second.empty() ? 1 : 2;
    desc.language = text.language;
    desc.maxWidth = text.maxWidth;
    desc.maxLines = text.maxLines;
    desc.ellipsis = text.ellipsis ? 1 : 0;
    VlParagraphMetrics metrics{};
    return paragraphs.layout(desc, &metrics);
  }

  // The paragraph as the rasteriser paints it, on a white target.
  RenderedImage painted(uint64_t handle, float x, float y, float scale, int width, int height) {
    OffscreenTarget target(width, height);
    return paintOn(target, handle, x, y, scale);
  }
  RenderedImage paintOn(OffscreenTarget& target, uint64_t handle, float x, float y, float scale) {
    if (!target.valid())
      return {};
    VlCommand draw{};
    draw.kind = VL_PARAGRAPH;
    draw.paragraph = handle;
    draw.x0 = x;
    draw.y0 = y;
    const std::vector<VlCommand> commands{draw};
    rasterizer.paint(target.begin(), commands, scale);
    return target.read();
  }

  // The paragraph drawn as glyph runs by Direct2D itself, in its colours and cut as it is.
  RenderedImage asGlyphRuns(uint64_t handle, float x, float y, float scale, int width, int height) {
    OffscreenTarget target(width, height);
    const auto* paragraph = static_cast<const DirectWriteParagraph*>(paragraphs.find(handle));
    if (!target.valid() || paragraph == nullptr)
      return {};
    ID2D1DeviceContext* context = target.begin();
    context->SetTransform(D2D1_MATRIX_3X2_F{scale, 0, 0, scale, 0, 0});
    context->SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE);
    std::vector<ComPtr<ID2D1SolidColorBrush>> brushes;
    for (const ColorRange& range : paragraph->colors()) {
      brushes.emplace_back();
      context->CreateSolidColorBrush(colorOf(range.argb), &brushes.back());
      paragraph->layout()->SetDrawingEffect(brushes.back().Get(),
                                            DWRITE_TEXT_RANGE{range.start, range.length});
    }
    if (paragraph->shownHeight() >= 0)
      context->PushAxisAlignedClip(D2D1_RECT_F{x - 1e4f, y, x + 1e4f, y + paragraph->shownHeight()},
                                   D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
    context->DrawTextLayout(D2D1_POINT_2F{x, y}, paragraph->layout(), brushes.front().Get());
    if (paragraph->shownHeight() >= 0)
      context->PopAxisAlignedClip();
    return target.read();
  }

  DirectWriteTextSystem textSystem{executableFolder() + "\\data\\assets\\fonts"};
  ParagraphCache paragraphs{[this](const VlParagraphDesc& desc) { return textSystem.shape(desc); }};
  Direct2DRasterizer rasterizer{paragraphs};
};

// Text copied from glyph bitmaps must look as the glyph runs drawn directly: the same ink in the
// same place, nothing of a glyph cut off at its bitmap's edge, colours, underlines and a cut
// below the shown lines kept.
TEST_F(GlyphRastersTest, ParagraphsLookAsTheirGlyphRunsDraw) {
  struct Case {
    const char* why;
    Text text;
    float x;
    float y;
    float scale;
  };
  const std::vector<Case> kCases = {
      {"Latin figures", {.content = "59.94 Hz \xC2\xB7 avg frame: 16.7 ms"}, 10, 10, 1.0f},
      {"off the pixel grid, scaled", {.content = "worst frame: 33.9 ms"}, 10.3f, 7.6f, 1.5f},
      {"large and heavy", {.content = "60 FPS", .size = 48, .weight = 800}, 4, 2, 1.0f},
      {"overhangs and descenders",
       {.content = "fjgpqy\xC3\x85\xC3\x87 W/f", .size = 22},
       6,
       6,
       2.0f},
      {"two colours", {.content = "Measured: ", .second = "59 FPS"}, 8, 8, 1.0f},
      {"underlined", {.content = "mirzol.app", .size = 14, .underline = true}, 8, 8, 1.25f},
      {"Cyrillic",
       {.content = "\xD0\x9A\xD0\xB0\xD0\xB4\xD1\x80\xD1\x8B \xD0\xB2 "
                   "\xD1\x81\xD0\xB5\xD0\xBA\xD1\x83\xD0\xBD\xD0\xB4\xD1\x83",
        .language = "ru"},
       8,
       8,
       1.0f},
      {"Japanese",
       {.content = "\xE3\x83\x95\xE3\x83\xAC\xE3\x83\xBC\xE3\x83\xA0 60 Hz", .language = "ja"},
       8,
       8,
       1.5f},
      {"cut to two lines with an ellipsis",
       {.content = "Frames are counted as the window presents them, not as they are asked for.",
        .maxWidth = 150,
        .maxLines = 2,
        .ellipsis = true},
       8,
       8,
       1.0f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    const uint64_t handle = layout(c.text);
    ASSERT_NE(handle, 0u);
    const int width = static_cast<int>(420 * c.scale);
    const int height = static_cast<int>(90 * c.scale);
    const RenderedImage ours = painted(handle, c.x, c.y, c.scale, width, height);
    const RenderedImage theirs = asGlyphRuns(handle, c.x, c.y, c.scale, width, height);
    ASSERT_EQ(ours.width, width) << "no Direct3D device";
    ASSERT_EQ(theirs.width, width);
    const Box a = inkOf(ours);
    const Box b = inkOf(theirs);
    ASSERT_GT(b.pixels, 20);
    // Within a logical pixel: hinting at another size rounds an edge its own way.
    const double slack = std::ceil(c.scale);
    EXPECT_NEAR(a.left, b.left, slack);
    EXPECT_NEAR(a.right, b.right, slack);
    EXPECT_NEAR(a.top, b.top, slack);
    EXPECT_NEAR(a.bottom, b.bottom, slack);
    // A quarter pixel's placement may shift a glyph's anti-aliased edge, never a stroke.
    const int strayed = unmatched(ours, theirs) + unmatched(theirs, ours);
    EXPECT_LE(strayed, b.pixels / 100) << "of " << b.pixels << " inked pixels";
  }
}

// A figure that changes every frame is new text each time, but not new glyphs: a glyph once
// shown is copied into every later paragraph, never rasterised again, which is what kept Wine's
// frames slow.
TEST_F(GlyphRastersTest, TextShownAgainRasterisesNoGlyph) {
  // One device throughout, as the window's: glyphs belong to the device they were made on.
  OffscreenTarget target(450, 135);
  const auto showEach = [this, &target](float scale) {
    for (const char* figure : {"58.3 ms", "61.0 ms", "16.7 ms", "99.9 ms", "59 FPS"}) {
      // Laid out anew each time, as the meter's figures are: a new paragraph and a new bitmap.
      const uint64_t handle = layout({.content = figure});
      paintOn(target, handle, 10, 10, scale);
      paragraphs.release(handle);
    }
  };
  showEach(1.0f);
  const uint64_t first = rasterizer.glyphsRasterised();
  ASSERT_GT(first, 10u);
  showEach(1.0f);
  EXPECT_EQ(rasterizer.glyphsRasterised(), first);
  // Another scale is another raster.
  showEach(1.5f);
  EXPECT_GT(rasterizer.glyphsRasterised(), first);
}

}  // namespace
}  // namespace engine
