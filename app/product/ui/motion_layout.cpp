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
  const float readingTop = (own.height - reading.size().height) / 2;
  reading.setOffset({0, readingTop});

  const float hintWidth = std::max(0.0f, own.width - 2 * kHintSideInset);
  hint.layout({hintWidth, hintWidth, 0, ui::kInfinity});
  const float hintTop = own.height - kHintBottomInset - hint.size().height;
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

void RenderMotionLayout::paint(ui::PaintContext& context, ui::Offset origin) {
  for (RenderBox* child : children()) {
    const ui::Size size = child->size();
    if (size.width <= 0 || size.height <= 0)
      continue;
    paintChild(context, *child, origin + child->offset());
  }
}

}  // namespace app::product
