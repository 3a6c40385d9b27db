/*
 * Lays paragraphs out with Pango and paints them with Cairo into a memory surface. layout() goes
 * through a paragraph cache that shapes with the text system, and paint() hands its commands to a
 * rasteriser built on the same cache, so a paragraph laid out here can be drawn by its id.
 */
#include <cairo.h>

#include <memory>
#include <vector>

#include "engine/src/raster/cairo_rasterizer_linux.h"
#include "engine/src/system/cairo_handles_linux.h"
#include "engine/src/system/executable_folder.h"
#include "engine/src/text/pango_text_system_linux.h"
#include "engine/src/text/paragraph_cache.h"
#include "engine/src/text/shaped_paragraph.h"
#include "tests/engine/support/platform_text_impl.h"

namespace engine::testing {
namespace {

class PangoCairoText : public PlatformText::Impl {
 public:
  uint64_t layout(const VlParagraphDesc& desc, VlParagraphMetrics* metrics) override {
    return paragraphs_.layout(desc, metrics);
  }

  RenderedImage paint(const std::vector<VlCommand>& commands, int width, int height) override {
    const CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const CairoPtr cairo(cairo_create(surface.get()));
    cairo_set_source_rgb(cairo.get(), 1, 1, 1);
    cairo_paint(cairo.get());
    rasterizer_.paint(cairo.get(), commands, 1.0);
    // Pending drawing must reach the surface's memory before its bytes are read directly.
    cairo_surface_flush(surface.get());
    RenderedImage image{width, height, {}};
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int row = 0; row < height; ++row) {
      // Rows start stride bytes apart, which can be more than width * 4, so each is copied on its
      // own and any padding is left out.
      const auto* pixels = reinterpret_cast<const uint32_t*>(data + row * stride);
      image.pixels.insert(image.pixels.end(), pixels, pixels + width);
    }
    return image;
  }

 private:
  // Declaration order matters: the cache's lambda uses text_ and the rasteriser takes the cache,
  // so each is built before its user and destroyed after it.
  PangoTextSystem text_{executableFolder() + "/data/assets/fonts"};
  ParagraphCache paragraphs_{[this](const VlParagraphDesc& desc) { return text_.shape(desc); }};
  CairoRasterizer rasterizer_{paragraphs_};
};

}  // namespace

std::unique_ptr<PlatformText::Impl> PlatformText::makeImpl() {
  return std::make_unique<PangoCairoText>();
}

}  // namespace engine::testing
