#include "app/product/ui/motion_layout.h"

#include <algorithm>

namespace app::product {

void RenderMotionLayout::performLayout() {
  const ui::Size own = constraints().biggest();
  setSize(own);
  const auto& kids = children();
  if (kids.size() != 4)
    return;
  RenderBox& bars = *kids[0];
  RenderBox& reading = *kids[1];
  RenderBox& hint = *kids[2];
  RenderBox& graph = *kids[3];

  bars.layout(ui::BoxConstraints::tight(own));
  bars.setOffset({});

  // The full width, so a number of another width changes nothing out here; centred as a
  // whole, as the reading's own line centres each text.
  reading.layout({own.width, own.width, 0, own.height});
  float readingTop = (own.height - reading.size().height) / 2;

  const float hintWidth = std::max(0.0f, own.width - 2 * kHintSideInset);
  hint.layout({hintWidth, hintWidth, 0, ui::kInfinity});
  float hintTop = own.height - kHintBottomInset - hint.size().height;
  // Large text can bring the centred reading down onto the hint: the reading then rises clear
  // of it, and where even the top leaves too little, the hint is left out.
  readingTop = std::max(0.0f, std::min(readingTop, hintTop - kGraphGap - reading.size().height));
  const bool showHint = readingTop + reading.size().height + kGraphGap <= hintTop;
  if (!showHint) {
    hint.layout(ui::BoxConstraints::tight({}));
    hintTop = own.height;
  }
  if (showHint != hint_) {
    hint_ = showHint;
    markNeedsPaint();
  }
  reading.setOffset({0, readingTop});
  hint.setOffset({kHintSideInset, hintTop});

  const float bandTop = readingTop + reading.size().height + kGraphGap;
  const float bandHeight = hintTop - kGraphGap - bandTop;
  const float width = own.width - 2 * kGraphSideInset;
  if (bandHeight < kGraphMinHeight || width < kGraphMinWidth) {
    graph.layout(ui::BoxConstraints::tight({}));
    graph.setOffset({});
    graphRect_ = {};
    return;
  }
  const float height = std::min(bandHeight, kGraphMaxHeight);
  graphRect_ = {kGraphSideInset, bandTop + (bandHeight - height) / 2, width, height};
  graph.layout(ui::BoxConstraints::tight({width, height}));
  graph.setOffset({graphRect_.x, graphRect_.y});
}

bool RenderMotionLayout::showsChild(const ui::RenderBox& child) const {
  const auto& kids = children();
  return hint_ || kids.size() != 4 || &child != kids[2];
}

void RenderMotionLayout::paint(ui::PaintContext& context, ui::Offset origin) {
  for (RenderBox* child : children()) {
    const ui::Size size = child->size();
    if (size.width <= 0 || size.height <= 0)
      continue;
    paintChild(context, *child, origin + child->offset());
  }
}

}  // namespace app::product
