/*
 * Lays paragraphs out with DirectWrite and paints them with Direct2D on an offscreen target that
 * is read back to memory. The rasteriser is built on the same paragraph cache that layout() goes
 * through, so a returned id can go into a draw command.
 */
#include <memory>
#include <vector>

#include "engine/src/raster/direct2d_rasterizer_windows.h"
#include "engine/src/system/executable_folder.h"
#include "engine/src/text/direct_write_text_system_windows.h"
#include "engine/src/text/paragraph_cache.h"
#include "engine/src/text/shaped_paragraph.h"
#include "tests/engine/support/offscreen_target_windows.h"
#include "tests/engine/support/platform_text_impl.h"

namespace engine::testing {
namespace {

class DirectWriteDirect2DText : public PlatformText::Impl {
 public:
  uint64_t layout(const VlParagraphDesc& desc, VlParagraphMetrics* metrics) override {
    return paragraphs_.layout(desc, metrics);
  }

  RenderedImage paint(const std::vector<VlCommand>& commands, int width, int height) override {
    OffscreenTarget target(width, height);
    // Without a device context there is nothing to draw on, and the empty image makes
    // PlatformText::draw() report no ink.
    if (!target.valid())
      return {};
    rasterizer_.paint(target.begin(), commands, 1.0f);
    return target.read();
  }

 private:
  // Declared first so that it outlives the cache, which shapes through it, and the rasteriser,
  // which takes the cache.
  DirectWriteTextSystem text_{executableFolder() + "\\data\\assets\\fonts"};
  ParagraphCache paragraphs_{[this](const VlParagraphDesc& desc) { return text_.shape(desc); }};
  Direct2DRasterizer rasterizer_{paragraphs_};
};

}  // namespace

std::unique_ptr<PlatformText::Impl> PlatformText::makeImpl() {
  return std::make_unique<DirectWriteDirect2DText>();
}

}  // namespace engine::testing
