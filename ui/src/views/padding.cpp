#include "ui/views/padding.h"

namespace ui {

void RenderPadding::performLayout() {
  const Insets& insets = properties();
  RenderBox* c = child();
  if (c == nullptr) {
    setSize({insets.horizontal(), insets.vertical()});
    return;
  }
  c->layout(constraints().deflate(insets));
  c->setOffset({insets.left, insets.top});
  setSize({c->size().width + insets.horizontal(), c->size().height + insets.vertical()});
}

float RenderPadding::maxIntrinsicWidth() {
  return properties().horizontal() + (child() != nullptr ? child()->maxIntrinsicWidth() : 0);
}

}  // namespace ui
