#include "ui/views/intrinsic_width.h"

namespace ui {

void RenderIntrinsicWidth::performLayout() {
  RenderBox* c = child();
  if (c == nullptr) {
    setSize(constraints().smallest());
    return;
  }
  c->layout(constraints().tightenWidth(c->maxIntrinsicWidth()));
  c->setOffset({});
  setSize(c->size());
}

std::unique_ptr<RenderBox> IntrinsicWidth::createRenderBox(BuildContext&) const {
  return std::make_unique<RenderIntrinsicWidth>();
}

void IntrinsicWidth::updateRenderBox(BuildContext&, RenderBox&) const {}

}  // namespace ui
