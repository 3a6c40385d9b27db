/*
 * Stacks the sections, the advice and the button at full width. The heights measured go to
 * splitPanel, which decides the gap and whether the advice shows, and showsChild reads that
 * decision from advice_ afterwards.
 */
#include "app/product/ui/control_panel_layout.h"

#include <algorithm>

namespace app::product {

PanelSplit splitPanel(float room, float sectionsHeight, float whole, float keep) {
  const float free = std::max(0.0f, room - sectionsHeight);
  // With 300 free and a block of 200, half would be 150, but the gap is cut to 100 so that the
  // block still ends inside the room; with 500 free it is the full 250.
  if (free >= whole)
    return {std::max(0.0f, std::min(free / 2, free - whole)), true};
  return {std::max(0.0f, free - keep), false};
}

bool RenderControlPanelLayout::showsChild(const ui::RenderBox& child) const {
  const auto& kids = children();
  return advice_ || kids.size() != 3 || &child != kids[1];
}

void RenderControlPanelLayout::performLayout() {
  const ui::BoxConstraints& c = constraints();
  const auto& kids = children();
  if (kids.size() != 3) {
    setSize(c.smallest());
    return;
  }
  ui::RenderBox& sections = *kids[0];
  ui::RenderBox& advice = *kids[1];
  ui::RenderBox& button = *kids[2];
  const float width = c.hasBoundedWidth() ? c.maxWidth : c.minWidth;
  const ui::BoxConstraints full{width, width, 0, ui::kInfinity};
  sections.layout(full);
  // Measured even while left out, since its height decides whether it can return.
  advice.layout(full);
  button.layout(full);
  const float room = c.hasBoundedHeight() ? c.maxHeight : c.minHeight;
  const float top = sections.size().height;
  const float spacing = properties();
  const float keep = button.size().height;
  const PanelSplit split = splitPanel(room, top, advice.size().height + spacing + keep, keep);
  if (split.advice != advice_) {
    advice_ = split.advice;
    markNeedsPaint();
  }
  float y = top + split.gap;
  sections.setOffset({0, 0});
  advice.setOffset({0, y});
  if (advice_)
    y += advice.size().height + spacing;
  button.setOffset({0, y});
  // Taller than the room when the sections and button overflow it.
  setSize({width, std::max(room, y + keep)});
}

}  // namespace app::product
