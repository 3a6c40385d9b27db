#include "ui/views/popup_layout.h"

#include <algorithm>

namespace ui {
namespace {

// Keeps [position, position + length) inside [margin, extent - margin] when it fits, else
// starts it at the margin.
float keepInside(float position, float length, float extent, float margin) {
  const float maxPosition = extent - margin - length;
  return std::max(margin, std::min(position, maxPosition));
}

}  // namespace

Offset placePopup(const PopupOptions& o, Size size, Size area) {
  const Rect& a = o.anchor;
  float x = 0;
  float y = 0;
  switch (o.placement) {
    case PopupPlacement::belowStart:
      x = a.left();
      if (x + size.width > area.width - o.margin)
        x = a.right() - size.width;
      y = a.bottom() + o.gap;
      break;
    case PopupPlacement::belowCenter:
      x = a.left() + (a.width - size.width) / 2;
      y = a.bottom() + o.gap;
      if (y + size.height > area.height - o.margin && a.top() - o.gap - size.height >= o.margin)
        y = a.top() - o.gap - size.height;
      break;
  }
  return {keepInside(x, size.width, area.width, o.margin),
          keepInside(y, size.height, area.height, o.margin)};
}

void RenderPopupLayout::performLayout() {
  setSize(constraints().biggest());
  RenderBox* c = child();
  if (c == nullptr)
    return;
  const Size area = size();
  const PopupOptions& options = properties();
  c->layout({0, std::max(0.0f, area.width - 2 * options.margin), 0,
             std::max(0.0f, area.height - 2 * options.margin)});
  c->setOffset(placePopup(options, c->size(), area));
}

}  // namespace ui
