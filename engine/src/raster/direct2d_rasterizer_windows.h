#pragma once

#include <d2d1_1.h>

#include <optional>
#include <span>
#include <string_view>

#include "engine/app_abi.h"
#include "engine/src/system/com_ptr_windows.h"
#include "engine/src/raster/device_rect.h"

namespace engine {

class ParagraphCache;

// Paints display lists with Direct2D: logical pixels scaled to device pixels, anti-aliased
// shapes, axis-aligned lines snapped to whole device pixels, paragraphs laid out by DirectWrite.
class Direct2DRasterizer {
 public:
  explicit Direct2DRasterizer(const ParagraphCache& paragraphs) : paragraphs_(paragraphs) {}

  // Paints on `context` between its BeginDraw and EndDraw; the target is in device pixels.
  // With a `layerKey`, only the commands inside the first layer of that key draw (the rest still
  // move, clip and nest), and the result is that layer's bounds on the target; nullopt when
  // there is no such layer.
  std::optional<DeviceRect> paint(ID2D1DeviceContext* context, std::span<const VlCommand> commands,
                                  float scale, std::string_view layerKey = {});

 private:
  class Target;  // one paint's walk over the display list

  ID2D1SolidColorBrush* brush(ID2D1DeviceContext* context, uint32_t argb);

  const ParagraphCache& paragraphs_;
  // Brushes belong to the device context that made them.
  ID2D1DeviceContext* brushContext_ = nullptr;
  ComPtr<ID2D1SolidColorBrush> brush_;
};

}  // namespace engine
