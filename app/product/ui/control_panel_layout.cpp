/*
 * Measures the sections at their natural height first, because the split depends on it, then caps
 * the bottom block with the result.
 */
#include "app/product/ui/control_panel_layout.h"

#include <algorithm>

namespace app::product {

PanelSplit splitPanel(float room, float sectionsHeight, float keep) {
  const float free = std::max(0.0f, room - sectionsHeight);
  // With keep 40, 300 free gives gap 150 and block 150; 60 free gives min(30, 20) = 20 and block
  // 40; 20 free gives gap 0 and block 40, so the content outgrows the room by 20.
  const float gap = std::max(0.0f, std::min(free / 2, free - keep));
  return {gap, std::max(keep, free - gap)};
}

void RenderControlPanelLayout::performLayout() {
  const ui::BoxConstraints& c = constraints();
  const auto& kids = children();
  if (kids.size() != 2) {
    setSize(c.smallest());
    return;
  }
  ui::RenderBox& sections = *kids[0];
  ui::RenderBox& bottom = *kids[1];
  const float width = c.hasBoundedWidth() ? c.maxWidth : c.minWidth;
  sections.layout({width, width, 0, ui::kInfinity});
  const float room = c.hasBoundedHeight() ? c.maxHeight : c.minHeight;
  const float top = sections.size().height;
  const PanelSplit split = splitPanel(room, top, properties());
  bottom.layout({width, width, 0, split.blockRoom});
  sections.setOffset({0, 0});
  bottom.setOffset({0, top + split.gap});
  setSize({width, std::max(room, top + split.gap + bottom.size().height)});
}

}  // namespace app::product
