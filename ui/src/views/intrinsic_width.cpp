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

}  // namespace ui
