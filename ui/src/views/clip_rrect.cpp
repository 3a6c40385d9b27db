#include "ui/views/clip_rrect.h"

#include "ui/core/paint_context.h"

namespace ui {

void RenderClipRRect::paint(PaintContext& context, Offset origin) {
  context.save();
  context.clipRRect(Rect::fromOffsetSize(origin, size()), radii_);
  paintChildren(context, origin);
  context.restore();
}

std::unique_ptr<RenderBox> ClipRRect::createRenderBox(BuildContext&) const {
  return std::make_unique<RenderClipRRect>(radii_);
}

void ClipRRect::updateRenderBox(BuildContext&, RenderBox& box) const {
  static_cast<RenderClipRRect&>(box).setRadii(radii_);
}

}  // namespace ui
