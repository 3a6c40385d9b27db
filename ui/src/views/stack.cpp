/*
 * Lays out overlapping children in two passes. Children without position data go first and
 * determine the stack's size; positioned children are then measured and placed against that size,
 * so they never influence it. The order matters because edge distances and alignment both need the
 * final size.
 */
#include "ui/views/stack.h"

#include <algorithm>

namespace ui {
namespace {

// Constraints along one axis for a positioned child: both edges fix the length, so does an
// explicit length; otherwise the child picks.
void axisConstraints(std::optional<float> start, std::optional<float> end,
                     std::optional<float> length, float extent, float& min, float& max) {
  // Two edges take precedence over an explicit length: in an extent of 100, start 10 and end 20
  // give 70. Insets that exceed the extent give zero rather than a negative length.
  if (start && end) {
    min = max = std::max(0.0f, extent - *start - *end);
  } else if (length) {
    min = max = *length;
  } else {
    min = 0;
    max = kInfinity;
  }
}

float axisPosition(std::optional<float> start, std::optional<float> end, float extent,
                   float childExtent, float aligned) {
  // Start wins when both edges are set. With only end 20, a child of 30 in an extent of 100 lands
  // at 50.
  if (start)
    return *start;
  if (end)
    return extent - *end - childExtent;
  return aligned;
}

}  // namespace

void RenderStack::performLayout() {
  const BoxConstraints& c = constraints();
  const StackOptions& options = properties();
  const BoxConstraints inner =
      options.fit == StackFit::expand ? BoxConstraints::tight(c.biggest()) : c.loosen();
  bool anyPlain = false;
  Size largest{c.minWidth, c.minHeight};
  for (RenderBox* child : children()) {
    if (child->positionData() != nullptr)
      continue;
    anyPlain = true;
    child->layout(inner);
    largest.width = std::max(largest.width, child->size().width);
    largest.height = std::max(largest.height, child->size().height);
  }
  // With no unpositioned child to measure, the stack takes the biggest size its constraints give.
  setSize(anyPlain ? largest : c.biggest());
  const Size own = size();

  for (RenderBox* child : children()) {
    const PositionData* p = child->positionData();
    if (p == nullptr) {
      child->setOffset(options.alignment.place(child->size(), own));
      continue;
    }
    BoxConstraints cc;
    axisConstraints(p->left, p->right, p->width, own.width, cc.minWidth, cc.maxWidth);
    axisConstraints(p->top, p->bottom, p->height, own.height, cc.minHeight, cc.maxHeight);
    child->layout(cc);
    const Offset aligned = options.alignment.place(child->size(), own);
    child->setOffset(
        {axisPosition(p->left, p->right, own.width, child->size().width, aligned.x),
         axisPosition(p->top, p->bottom, own.height, child->size().height, aligned.y)});
  }
}

}  // namespace ui
