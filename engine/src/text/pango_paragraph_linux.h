#pragma once

#include <pango/pango.h>

#include <vector>

#include "engine/src/system/cairo_handles_linux.h"
#include "engine/src/text/shaped_paragraph.h"

namespace engine {

// A paragraph shaped by Pango, in logical pixels. Lines are drawn one by one where the engine
// placed them, so a line height is the same pitch Pango's own line spacing would not give.
class PangoParagraph final : public ShapedParagraph {
 public:
  // One line that shows: its index in the layout and the left end of its baseline.
  struct Line {
    int index = 0;
    double x = 0;
    double baseline = 0;
  };

  PangoParagraph(GObjectPtr<PangoLayout> layout, const VlParagraphMetrics& metrics,
                 std::vector<Line> lines)
      : layout_(std::move(layout)), metrics_(metrics), lines_(std::move(lines)) {}

  const VlParagraphMetrics& metrics() const override { return metrics_; }
  PangoLayout* layout() const { return layout_.get(); }
  // Only the lines within maxLines.
  const std::vector<Line>& lines() const { return lines_; }

 private:
  GObjectPtr<PangoLayout> layout_;
  VlParagraphMetrics metrics_;
  std::vector<Line> lines_;
};

}  // namespace engine
