#include "engine/src/raster/cairo_rasterizer_linux.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/headless_engine.h"
#include "engine/src/raster/cairo_handles_linux.h"
#include "engine/src/text/paragraph_cache.h"
#include "tests/engine/rasterizer_cases.h"

namespace engine {
namespace {

// Paints on a white RGB24 image surface, as the presenter's targets are.
class Cairo {
 public:
  RenderedImage paint(const std::vector<VlCommand>& commands, int width, int height, double scale,
                      std::string_view layerKey = {}, std::optional<DeviceRect>* bounds = nullptr) {
    const CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    const CairoPtr cairo(cairo_create(surface.get()));
    cairo_set_source_rgb(cairo.get(), 1, 1, 1);
    cairo_paint(cairo.get());
    const auto painted = rasterizer_.paint(cairo.get(), commands, scale, layerKey);
    if (bounds != nullptr)
      *bounds = painted;
    cairo_surface_flush(surface.get());

    RenderedImage image{width, height, {}};
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
      std::memcpy(&image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)],
                  data + y * stride, static_cast<std::size_t>(width) * 4);
    }
    for (uint32_t& pixel : image.pixels)
      pixel |= 0xFF000000;  // RGB24 leaves the top byte undefined
    return image;
  }

 private:
  ParagraphCache paragraphs_{[](const VlParagraphDesc&) { return nullptr; }};
  CairoRasterizer rasterizer_{paragraphs_};
};

}  // namespace

namespace testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Cairo, RasterizerCases, Cairo);
}  // namespace testing

}  // namespace engine
