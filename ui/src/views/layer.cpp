#include "ui/views/layer.h"

#include "ui/core/paint_context.h"

namespace ui {

void RenderLayer::paint(PaintContext& context, Offset origin) {
  context.beginLayer(key_, Rect::fromOffsetSize(origin, size()));
  paintChildren(context, origin);
  context.endLayer();
}

std::unique_ptr<RenderBox> Layer::createRenderBox(BuildContext&) const {
  return std::make_unique<RenderLayer>(layerKey_);
}

void Layer::updateRenderBox(BuildContext&, RenderBox& box) const {
  static_cast<RenderLayer&>(box).setKey(layerKey_);
}

}  // namespace ui
