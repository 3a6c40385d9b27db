#pragma once

#include <cstdint>
#include <vector>

#include "engine/app_abi.h"
#include "engine/headless_engine.h"
#include "tests/engine/support/platform_text.h"

namespace engine::testing {

// What a platform supplies behind PlatformText.
struct PlatformText::Impl {
  virtual ~Impl() = default;
  virtual uint64_t layout(const VlParagraphDesc& desc, VlParagraphMetrics* metrics) = 0;
  // Paints at scale 1 on a white target of the given size and reads it back; an empty image
  // when the platform has no target to paint on.
  virtual RenderedImage paint(const std::vector<VlCommand>& commands, int width, int height) = 0;
};

}  // namespace engine::testing
