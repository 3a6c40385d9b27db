#include "ui/views/clip_rrect.h"

#include "ui/core/paint_context.h"

namespace ui {

void RenderClipRRect::paint(PaintContext& context, Offset origin) {
  context.save();
  context.clipRRect(Rect::fromOffsetSize(origin, size()), properties());
  paintChildren(context, origin);
  context.restore();
}

}  // namespace ui
