#pragma once

#include <dwrite_1.h>

#include <cstdint>
#include <vector>

#include "engine/src/system/com_ptr_windows.h"
#include "engine/src/text/shaped_paragraph.h"

namespace engine {

// A stretch of a paragraph's text in one colour, in UTF-16 code units.
struct ColorRange {
  uint32_t start = 0;
  uint32_t length = 0;
  uint32_t argb = 0;
};

// A paragraph laid out by DirectWrite, in logical pixels. The layout knows no colours: those
// are drawing state, applied when the paragraph is drawn on a device.
class DirectWriteParagraph final : public ShapedParagraph {
 public:
  // `shownHeight` < 0: every line shows; else lines below it were cut by maxLines.
  DirectWriteParagraph(ComPtr<IDWriteTextLayout> layout, std::vector<ColorRange> colors,
                       const VlParagraphMetrics& metrics, float shownHeight)
      : layout_(std::move(layout)),
        colors_(std::move(colors)),
        metrics_(metrics),
        shownHeight_(shownHeight) {}

  const VlParagraphMetrics& metrics() const override { return metrics_; }
  IDWriteTextLayout* layout() const { return layout_.Get(); }
  const std::vector<ColorRange>& colors() const { return colors_; }
  float shownHeight() const { return shownHeight_; }

 private:
  ComPtr<IDWriteTextLayout> layout_;
  std::vector<ColorRange> colors_;
  VlParagraphMetrics metrics_;
  float shownHeight_;
};

}  // namespace engine
