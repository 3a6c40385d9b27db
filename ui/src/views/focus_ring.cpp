/*
 * Strokes a ring around a box, outside its bounds for an offset of zero or more and inside for a
 * negative one. The rectangle and its radii move by the same distance, which keeps the ring
 * parallel to the shape.
 */
#include "ui/views/focus_ring.h"

#include <algorithm>

#include "ui/core/paint_context.h"

namespace ui {
namespace {

// From the shape's edge to the stroke's centre line.
float centreDistance(const FocusRingLook& look) {
  // Offset 2 with width 2 gives 3, offset -2 gives -3: the stroke's near edge keeps the offset's
  // gap either way.
  return look.offset >= 0 ? look.offset + look.width / 2 : look.offset - look.width / 2;
}

}  // namespace

Rect FocusRingLook::strokeRect(const Rect& bounds) const {
  const float d = centreDistance(*this);
  return {bounds.x - d, bounds.y - d, std::max(0.0f, bounds.width + 2 * d),
          std::max(0.0f, bounds.height + 2 * d)};
}

Radii FocusRingLook::strokeRadii() const {
  const float d = centreDistance(*this);
  const auto grow = [d](float r) { return std::max(0.0f, r + d); };
  return {grow(radii.topLeft), grow(radii.topRight), grow(radii.bottomRight),
          grow(radii.bottomLeft)};
}

void RenderFocusRing::paint(PaintContext& context, Offset origin) {
  // Children go first so that the ring lies over them.
  paintChildren(context, origin);
  const FocusRingLook& look = properties();
  if (!look.visible || (look.color >> 24) == 0)
    return;
  context.strokeRRect(look.strokeRect(Rect::fromOffsetSize(origin, size())), look.strokeRadii(),
                      look.color, look.width);
}

void RenderFocusRing::setVisible(bool visible) {
  if (properties().visible == visible)
    return;
  FocusRingLook look = properties();
  look.visible = visible;
  setProperties(look);
}

}  // namespace ui
