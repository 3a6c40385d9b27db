#pragma once

#include <pango/pango.h>

#include "engine/src/cairo_handles_linux.h"
#include "engine/src/shaped_paragraph.h"

namespace engine {

// A paragraph shaped by Pango, in logical pixels.
class PangoParagraph final : public ShapedParagraph {
 public:
  // `shownHeight` < 0: every line shows; else lines below it were cut by maxLines.
  PangoParagraph(GObjectPtr<PangoLayout> layout, const VlParagraphMetrics& metrics,
                 double shownHeight)
      : layout_(std::move(layout)), metrics_(metrics), shownHeight_(shownHeight) {}

  const VlParagraphMetrics& metrics() const override { return metrics_; }
  PangoLayout* layout() const { return layout_.get(); }
  double shownHeight() const { return shownHeight_; }

 private:
  GObjectPtr<PangoLayout> layout_;
  VlParagraphMetrics metrics_;
  double shownHeight_;
};

}  // namespace engine
