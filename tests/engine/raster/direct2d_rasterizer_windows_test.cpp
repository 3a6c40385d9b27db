/*
 * Paints display lists with the Direct2D rasteriser on offscreen targets and compares the pixels
 * read back with named golden images. Shapes, clips and arcs are checked at scale 1 and lines at
 * several scales. The shared rasteriser cases run through the same wrapper.
 */
#include "engine/src/raster/direct2d_rasterizer_windows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "engine/src/text/paragraph_cache.h"
#include "tests/engine/support/golden_scenes.h"
#include "tests/engine/support/offscreen_target_windows.h"
#include "tests/engine/support/rasterizer_cases.h"

namespace engine {
namespace {

using testing::OffscreenTarget;
using testing::resemblesGolden;

// Wine's Direct2D ignores the geometric mask of a layer, so a rounded clip draws unclipped there.
bool underWine() {
  // ntdll is loaded in every Windows process, so looking up its handle is enough; Wine's copy
  // exports this extra function and Windows' own does not.
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Paints on a white texture, as the view's swap chain is, and reads it back.
class Direct2D {
 public:
  // Without a usable target this returns an empty image and leaves `bounds` untouched, so callers
  // check the width before they compare pixels.
  RenderedImage paint(const std::vector<VlCommand>& commands, int width, int height, double scale,
                      std::string_view layerKey = {}, std::optional<DeviceRect>* bounds = nullptr) {
    OffscreenTarget target(width, height);
    if (!target.valid())
      return {};
    const auto painted =
        rasterizer_.paint(target.begin(), commands, static_cast<float>(scale), layerKey);
    if (bounds != nullptr)
      *bounds = painted;
    return target.read();
  }

 private:
  // No text is shaped here, hence the null result. The rasteriser's initialiser takes the cache,
  // so the cache is declared first.
  ParagraphCache paragraphs_{[](const VlParagraphDesc&) { return nullptr; }};
  Direct2DRasterizer rasterizer_{paragraphs_};
};

TEST(Direct2DRasterizer, ShapesClipAndArcsLookLikeTheGoldens) {
  struct Case {
    std::vector<VlCommand> commands;
    int width;
    int height;
    const char* golden;
  };
  const Case kCases[] = {
      {testing::shapesScene(), 320, 160, "shapes"},
      {testing::clipScene(), 200, 120, "clip"},
      {testing::arcsScene(), 200, 60, "arcs"},
  };
  Direct2D backend;
  for (const Case& c : kCases) {
    // Just the clip scene is left out under Wine; the shapes and arcs are still compared there.
    if (underWine() && std::string_view(c.golden) == "clip")
      continue;
    const RenderedImage image = backend.paint(c.commands, c.width, c.height, 1.0);
    ASSERT_EQ(image.width, c.width) << "no Direct3D device";
    EXPECT_TRUE(resemblesGolden(image, c.golden));
  }
}

TEST(Direct2DRasterizer, LinesLookLikeTheGoldensAtEveryScale) {
  Direct2D backend;
  for (const auto& [scale, name] : testing::kLineScenes) {
    // The target grows with the scale so the whole scene fits: 120 x 80 at 1.5 would be 180 x 120.
    // Fractions are cut off.
    const auto size = [scale](int logical) { return static_cast<int>(logical * scale); };
    const RenderedImage image = backend.paint(testing::linesScene(), size(120), size(80), scale);
    ASSERT_GT(image.width, 0);
    EXPECT_TRUE(resemblesGolden(image, name)) << "scale " << scale;
  }
}

}  // namespace

namespace testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Direct2D, RasterizerCases, Direct2D);
}  // namespace testing

}  // namespace engine
