#include <cairo.h>

#include <algorithm>
#include <vector>

#include "engine/src/raster/cairo_handles_linux.h"
#include "engine/src/raster/cairo_rasterizer_linux.h"
#include "engine/src/system/executable_folder.h"
#include "engine/src/text/pango_text_system_linux.h"
#include "engine/src/text/paragraph_cache.h"
#include "engine/src/text/shaped_paragraph.h"
#include "tests/engine/platform_text.h"

namespace engine::testing {

struct PlatformText::Impl {
  PangoTextSystem text{executableFolder() + "/data/assets/fonts"};
  ParagraphCache paragraphs{[this](const VlParagraphDesc& desc) { return text.shape(desc); }};
  CairoRasterizer rasterizer{paragraphs};
};

PlatformText::PlatformText() : impl_(std::make_unique<Impl>()) {}
PlatformText::~PlatformText() = default;

uint64_t PlatformText::layout(const VlParagraphDesc& desc, VlParagraphMetrics* metrics) {
  return impl_->paragraphs.layout(desc, metrics);
}

PixelBounds PlatformText::draw(uint64_t paragraph, float x, float y, int width, int height) {
  CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  CairoPtr cairo(cairo_create(surface.get()));
  cairo_set_source_rgb(cairo.get(), 1, 1, 1);
  cairo_paint(cairo.get());
  VlCommand draw{};
  draw.kind = VL_PARAGRAPH;
  draw.paragraph = paragraph;
  draw.x0 = x;
  draw.y0 = y;
  const std::vector<VlCommand> commands{draw};
  impl_->rasterizer.paint(cairo.get(), commands, 1.0);
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  PixelBounds bounds;
  for (int row = 0; row < height; ++row) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(data + row * stride);
    for (int column = 0; column < width; ++column) {
      if (pixels[column] != 0xFFFFFFFFu)
        bounds.add(column, row);
    }
  }
  return bounds;
}

}  // namespace engine::testing
