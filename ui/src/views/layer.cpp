#include "ui/views/layer.h"

#include "ui/core/paint_context.h"

namespace ui {

void RenderLayer::paint(PaintContext& context, Offset origin) {
  context.beginLayer(properties(), Rect::fromOffsetSize(origin, size()));
  paintChildren(context, origin);
  context.endLayer();
}

}  // namespace ui
