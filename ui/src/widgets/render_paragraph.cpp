/*
 * Owns a laid-out paragraph through a numeric handle held by the runner's paragraph store. A
 * changed spec marks layout as needed; layout then replaces the handle and metrics, and painting
 * draws from the handle. Zero means no paragraph, so releasing and painting both skip it.
 */
#include "ui/widgets/render_paragraph.h"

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

void RenderParagraph::setSpec(ParagraphSpec spec) {
  // An equal spec keeps the existing paragraph and cached intrinsic width, avoiding a needless
  // layout.
  if (spec == spec_)
    return;
  spec_ = std::move(spec);
  specChanged_ = true;
  intrinsicWidth_.reset();
  markNeedsLayout();
}

// Without a runner this yields zeroed metrics and handle 0. The descriptor borrows pointers to the
// local run and to strings in spec_, so those must stay alive through the layout call.
std::uint64_t RenderParagraph::layoutAt(float maxWidth, VlParagraphMetrics& metrics) {
  if (runner() == nullptr) {
    metrics = VlParagraphMetrics{};
    return 0;
  }
  const TextStyle& s = spec_.style;
  VlTextRun run{};
  run.text = spec_.text.data();
  run.textLength = spec_.text.size();
  run.families = s.family && !s.family->empty() ? s.family->c_str() : nullptr;
  run.size = s.size.value_or(14);
  run.weight = s.weight.value_or(400);
  run.letterSpacing = s.letterSpacing.value_or(0);
  run.height = s.height.value_or(0);
  run.color = s.color.value_or(0xFF000000u);
  run.italic = s.italic.value_or(false) ? 1 : 0;
  run.underline = s.underline.value_or(false) ? 1 : 0;
  run.language = nullptr;
  VlParagraphDesc desc{};
  desc.runs = &run;
  desc.runCount = 1;
  desc.maxWidth = maxWidth;
  desc.maxLines = spec_.maxLines;
  desc.ellipsis = spec_.ellipsis ? 1 : 0;
  desc.align = toVl(spec_.align);
  desc.language = spec_.language.empty() ? nullptr : spec_.language.c_str();
  return runner()->paragraphs().layout(desc, metrics);
}

void RenderParagraph::performLayout() {
  const BoxConstraints& c = constraints();
  // A negative width stands for unbounded.
  const float maxWidth = c.hasBoundedWidth() ? c.maxWidth : -1.0f;
  const bool aligned = spec_.align != TextAlign::start;
  // The minimum width matters only for aligned text, because there it can change the box width the
  // lines are aligned in.
  const bool widthChanged =
      maxWidth != laidOutMaxWidth_ || (aligned && c.minWidth != laidOutMinWidth_);
  if (specChanged_ || widthChanged) {
    specChanged_ = false;
    laidOutMinWidth_ = c.minWidth;
    laidOutMaxWidth_ = maxWidth;
    VlParagraphMetrics metrics{};
    std::uint64_t next = layoutAt(maxWidth, metrics);
    if (aligned) {
      // Centred or end-aligned text lines up within the box it ends up in, not within the
      // width it was offered.
      const float boxWidth = c.constrainWidth(metrics.width);
      // Text 60 wide, offered 200 with a minimum of 100, gets a box of 100 and is laid out again
      // at that width. The first handle is released before being replaced, or it would leak.
      if (boxWidth != maxWidth) {
        VlParagraphMetrics fitted{};
        const std::uint64_t refit = layoutAt(boxWidth, fitted);
        release(next);
        next = refit;
        metrics = fitted;
        metrics.width = boxWidth;
      }
    }
    // The previous paragraph is released only once its replacement exists.
    release(handle_);
    handle_ = next;
    metrics_ = metrics;
  }
  setSize({metrics_.width, metrics_.height});
}

float RenderParagraph::maxIntrinsicWidth() {
  if (!intrinsicWidth_) {
    VlParagraphMetrics metrics{};
    // Only the width is needed, so this unbounded layout is released at once, leaving the
    // displayed paragraph untouched. The result stays cached until setSpec clears it.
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
