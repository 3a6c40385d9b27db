/*
 * Leaves layout and painting to the platform's Impl, then finds a drawing's ink by scanning the
 * image that comes back for pixels that aren't opaque white.
 */
#include "tests/engine/support/platform_text.h"

#include <vector>

#include "tests/engine/support/platform_text_impl.h"

namespace engine::testing {

PlatformText::PlatformText() : impl_(makeImpl()) {}
PlatformText::~PlatformText() = default;

uint64_t PlatformText::layout(const VlParagraphDesc& desc, VlParagraphMetrics* metrics) {
  return impl_->layout(desc, metrics);
}

PixelBounds PlatformText::draw(uint64_t paragraph, float x, float y, int width, int height) {
  VlCommand draw{};
  draw.kind = VL_PARAGRAPH;
  draw.paragraph = paragraph;
  draw.x0 = x;
  draw.y0 = y;
  const RenderedImage image = impl_->paint({draw}, width, height);
  PixelBounds bounds;
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      // Partly covered edge pixels count as ink too; an empty image has no rows, so the bounds
      // stay at -1.
      if (image.pixel(column, row) != 0xFFFFFFFFu)
        bounds.add(column, row);
    }
  }
  return bounds;
}

}  // namespace engine::testing
