#include "ui/views/render_paragraph.h"

#include "ui/core/paint_context.h"
#include "ui/core/runner.h"

namespace ui {
namespace {

VlTextAlign toVl(TextAlign align) {
  switch (align) {
    case TextAlign::center:
      return VL_ALIGN_CENTER;
    case TextAlign::end:
      return VL_ALIGN_END;
    case TextAlign::start:
      break;
  }
  return VL_ALIGN_START;
}

}  // namespace

RenderParagraph::~RenderParagraph() {
  release(handle_);
}

void RenderParagraph::release(std::uint64_t handle) {
  if (handle != 0 && runner() != nullptr)
    runner()->paragraphs().release(handle);
}

void RenderParagraph::propertiesChanged(const ParagraphDescription& /*old*/) {
  descriptionChanged_ = true;
  intrinsicWidth_.reset();
  markNeedsLayout();
}

std::uint64_t RenderParagraph::layoutAt(float maxWidth, ParagraphMetrics& metrics) {
  if (runner() == nullptr) {
    metrics = ParagraphMetrics{};
    return 0;
  }
  const TextStyle& s = properties().style;
  TextRun run{};
  run.text = properties().text.data();
  run.textLength = properties().text.size();
  run.families = s.family && !s.family->empty() ? s.family->c_str() : nullptr;
  run.size = s.size.value_or(14);
  run.weight = s.weight.value_or(400);
  run.letterSpacing = s.letterSpacing.value_or(0);
  run.height = s.height.value_or(0);
  run.color = s.color.value_or(0xFF000000u);
  run.italic = s.italic.value_or(false) ? 1 : 0;
  run.underline = s.underline.value_or(false) ? 1 : 0;
  run.language = nullptr;
  ParagraphDesc desc{};
  desc.runs = &run;
  desc.runCount = 1;
  desc.maxWidth = maxWidth;
  desc.maxLines = properties().maxLines;
  desc.ellipsis = properties().ellipsis ? 1 : 0;
  desc.align = toVl(properties().align);
  desc.language = properties().language.empty() ? nullptr : properties().language.c_str();
  return runner()->paragraphs().layout(desc, metrics);
}

void RenderParagraph::performLayout() {
  const BoxConstraints& c = constraints();
  const float maxWidth = c.hasBoundedWidth() ? c.maxWidth : -1.0f;
  const bool aligned = properties().align != TextAlign::start;
  const bool widthChanged =
      maxWidth != laidOutMaxWidth_ || (aligned && c.minWidth != laidOutMinWidth_);
  if (descriptionChanged_ || widthChanged) {
    descriptionChanged_ = false;
    laidOutMinWidth_ = c.minWidth;
    laidOutMaxWidth_ = maxWidth;
    ParagraphMetrics metrics{};
    std::uint64_t next = layoutAt(maxWidth, metrics);
    if (aligned) {
      // Centred or end-aligned text lines up within the box it ends up in, not within the
      // width it was offered.
      const float boxWidth = c.constrainWidth(metrics.width);
      if (boxWidth != maxWidth) {
        ParagraphMetrics fitted{};
        const std::uint64_t refit = layoutAt(boxWidth, fitted);
        release(next);
        next = refit;
        metrics = fitted;
        metrics.width = boxWidth;
      }
    }
    release(handle_);
    handle_ = next;
    metrics_ = metrics;
    markNeedsPaint();
  }
  setSize({metrics_.width, metrics_.height});
}

float RenderParagraph::maxIntrinsicWidth() {
  if (!intrinsicWidth_) {
    ParagraphMetrics metrics{};
    release(layoutAt(-1.0f, metrics));
    intrinsicWidth_ = metrics.width;
  }
  return *intrinsicWidth_;
}

void RenderParagraph::paint(PaintContext& context, Offset origin) {
  if (handle_ != 0)
    context.paragraph(handle_, origin);
}

}  // namespace ui
