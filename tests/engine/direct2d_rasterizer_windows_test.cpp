#include "engine/src/raster/direct2d_rasterizer_windows.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/src/text/paragraph_cache.h"
#include "tests/engine/golden_scenes.h"
#include "tests/engine/offscreen_target_windows.h"

namespace engine {
namespace {

using golden::line;
using golden::shape;
using golden::simple;

constexpr uint32_t kWhite = 0xFFFFFFFF;

// Wine's Direct2D ignores the geometric mask of a layer, so a rounded clip draws unclipped there.
bool underWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
constexpr uint32_t kBlack = 0xFF000000;

class Direct2DRasterizerTest : public ::testing::Test {
 protected:
  // Paints on a white target of `width` x `height` device pixels and reads it back.
  RenderedImage paint(const std::vector<VlCommand>& commands, int width, int height, double scale,
                      std::string_view layerKey = {}, std::optional<DeviceRect>* bounds = nullptr) {
    OffscreenTarget target(width, height);
    if (!target.valid())
      return {};
    const auto painted =
        rasterizer.paint(target.begin(), commands, static_cast<float>(scale), layerKey);
    if (bounds != nullptr)
      *bounds = painted;
    return target.read();
  }

  // The rows whose pixel at column `x` is not white.
  static std::vector<int> inkedRows(const RenderedImage& image, int x) {
    std::vector<int> rows;
    for (int y = 0; y < image.height; ++y) {
      if (image.pixel(x, y) != kWhite)
        rows.push_back(y);
    }
    return rows;
  }

  ParagraphCache paragraphs{[](const VlParagraphDesc&) { return nullptr; }};
  Direct2DRasterizer rasterizer{paragraphs};
};

TEST_F(Direct2DRasterizerTest, ShapesClipAndArcsLookLikeTheGoldens) {
  struct Case {
    std::vector<VlCommand> commands;
    int width;
    int height;
    const char* golden;
  };
  const Case kCases[] = {
      {golden::shapesScene(), 320, 160, "shapes"},
      {golden::clipScene(), 200, 120, "clip"},
      {golden::arcsScene(), 200, 60, "arcs"},
  };
  for (const Case& c : kCases) {
    if (underWine() && std::string_view(c.golden) == "clip")
      continue;
    const RenderedImage image = paint(c.commands, c.width, c.height, 1.0);
    ASSERT_EQ(image.width, c.width) << "no Direct3D device";
    EXPECT_TRUE(resemblesGolden(image, c.golden));
  }
}

TEST_F(Direct2DRasterizerTest, LinesLookLikeTheGoldensAtEveryScale) {
  for (const auto& [scale, name] : golden::kLineScenes) {
    const auto size = [scale](int logical) { return static_cast<int>(logical * scale); };
    const RenderedImage image = paint(golden::linesScene(), size(120), size(80), scale);
    ASSERT_GT(image.width, 0);
    EXPECT_TRUE(resemblesGolden(image, name)) << "scale " << scale;
  }
}

TEST_F(Direct2DRasterizerTest, HairlinesCoverWholeDevicePixelsAtEveryScale) {
  struct Case {
    double scale;
    std::vector<int> rows;  // device rows fully inked by a 1-logical-pixel line at y = 10.3
  };
  const Case kCases[] = {
      {1.0, {10}},
      {1.25, {12}},     // 1.25 device pixels round to one
      {1.5, {14, 15}},  // two device pixels, centred on the edge nearest 15.45
      {2.0, {20, 21}},
      {3.0, {29, 30, 31}},  // three, centred on the pixel nearest the line's true band
  };
  for (const Case& c : kCases) {
    const RenderedImage image = paint({line(5, 10.3f, 50, 10.3f, 1, kBlack)}, 200, 80, c.scale);
    ASSERT_GT(image.width, 0);
    const int x = static_cast<int>(20 * c.scale);
    EXPECT_EQ(inkedRows(image, x), c.rows) << "scale " << c.scale;
    for (const int row : c.rows)
      EXPECT_EQ(image.pixel(x, row), kBlack) << "scale " << c.scale << " row " << row;
  }
}

TEST_F(Direct2DRasterizerTest, ClipLastsUntilItsRestoreAndStrayRestoresAreIgnored) {
  const RenderedImage image =
      paint({simple(VL_RESTORE), simple(VL_SAVE), shape(VL_CLIP_RRECT, {0, 0, 50, 100}, 0),
             shape(VL_FILL_RRECT, {0, 0, 100, 40}, kBlack), simple(VL_RESTORE), simple(VL_RESTORE),
             simple(VL_END_LAYER), shape(VL_FILL_RRECT, {0, 60, 100, 40}, kBlack)},
            100, 100, 1.0);
  ASSERT_GT(image.width, 0);
  EXPECT_EQ(image.pixel(25, 20), kBlack);
  EXPECT_EQ(image.pixel(75, 20), kWhite);  // clipped
  EXPECT_EQ(image.pixel(75, 80), kBlack);  // after the restore
}

TEST_F(Direct2DRasterizerTest, CaptureDrawsOnlyTheKeyedLayerAndReportsItsBounds) {
  std::optional<DeviceRect> bounds;
  const RenderedImage image =
      paint(golden::layerScene(), 400, 200, 2.0, "screenshot-root", &bounds);
  ASSERT_GT(image.width, 0);
  ASSERT_TRUE(bounds.has_value());
  EXPECT_EQ(*bounds, (DeviceRect{60, 40, 240, 120}));
  EXPECT_NE(image.pixel(100, 80), kWhite);  // inside the layer
  EXPECT_EQ(image.pixel(5, 5), kWhite);     // the dark background stayed out
  EXPECT_EQ(image.pixel(340, 60), kWhite);  // so did the red square after the layer

  std::optional<DeviceRect> none;
  paint(golden::layerScene(), 200, 100, 1.0, "missing", &none);
  EXPECT_EQ(none, std::nullopt);
}

}  // namespace
}  // namespace engine
