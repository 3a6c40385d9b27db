#include <algorithm>
#include <vector>

#include "engine/src/raster/direct2d_rasterizer_windows.h"
#include "engine/src/text/direct_write_text_system_windows.h"
#include "engine/src/system/executable_folder.h"
#include "engine/src/text/paragraph_cache.h"
#include "engine/src/text/shaped_paragraph.h"
#include "tests/engine/offscreen_target_windows.h"
#include "tests/engine/platform_text.h"

namespace engine::testing {

struct PlatformText::Impl {
  DirectWriteTextSystem text{executableFolder() + "\\data\\assets\\fonts"};
  ParagraphCache paragraphs{[this](const VlParagraphDesc& desc) { return text.shape(desc); }};
  Direct2DRasterizer rasterizer{paragraphs};
};

PlatformText::PlatformText() : impl_(std::make_unique<Impl>()) {}
PlatformText::~PlatformText() = default;

uint64_t PlatformText::layout(const VlParagraphDesc& desc, VlParagraphMetrics* metrics) {
  return impl_->paragraphs.layout(desc, metrics);
}

PixelBounds PlatformText::draw(uint64_t paragraph, float x, float y, int width, int height) {
  OffscreenTarget target(width, height);
  if (!target.valid())
    return {};
  VlCommand draw{};
  draw.kind = VL_PARAGRAPH;
  draw.paragraph = paragraph;
  draw.x0 = x;
  draw.y0 = y;
  const std::vector<VlCommand> commands{draw};
  impl_->rasterizer.paint(target.begin(), commands, 1.0f);
  const RenderedImage image = target.read();
  PixelBounds bounds;
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < image.width; ++column) {
      if (image.pixel(column, row) != 0xFFFFFFFFu)
        bounds.add(column, row);
    }
  }
  return bounds;
}

}  // namespace engine::testing
