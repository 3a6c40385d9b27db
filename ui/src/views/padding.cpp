#include "ui/views/padding.h"

namespace ui {

void RenderPadding::performLayout() {
  RenderBox* c = child();
  if (c == nullptr) {
    setSize({insets_.horizontal(), insets_.vertical()});
    return;
  }
  c->layout(constraints().deflate(insets_));
  c->setOffset({insets_.left, insets_.top});
  setSize({c->size().width + insets_.horizontal(), c->size().height + insets_.vertical()});
}

float RenderPadding::maxIntrinsicWidth() {
  return insets_.horizontal() + (child() != nullptr ? child()->maxIntrinsicWidth() : 0);
}

std::unique_ptr<RenderBox> Padding::createRenderBox(BuildContext&) const {
  return std::make_unique<RenderPadding>(insets_);
}

void Padding::updateRenderBox(BuildContext&, RenderBox& box) const {
  static_cast<RenderPadding&>(box).setInsets(insets_);
}

}  // namespace ui
