#include "ui/views/sized_box.h"

#include <algorithm>

namespace ui {
namespace {

BoxConstraints fixedSides(std::optional<float> width, std::optional<float> height) {
  BoxConstraints c;
  if (width) {
    c.minWidth = *width;
    c.maxWidth = *width;
  }
  if (height) {
    c.minHeight = *height;
    c.maxHeight = *height;
  }
  return c;
}

}  // namespace

void RenderConstrainedBox::performLayout() {
  const BoxConstraints inner = extra_.enforce(constraints());
  if (RenderBox* c = child()) {
    c->layout(inner);
    c->setOffset({});
    setSize(c->size());
  } else {
    setSize(inner.constrain({0, 0}));
  }
}

float RenderConstrainedBox::maxIntrinsicWidth() {
  const float natural = child() != nullptr ? child()->maxIntrinsicWidth() : 0;
  return std::clamp(natural, extra_.minWidth, std::max(extra_.minWidth, extra_.maxWidth));
}

std::unique_ptr<RenderBox> ConstrainedBox::createRenderBox(BuildContext&) const {
  return std::make_unique<RenderConstrainedBox>(constraints_);
}

void ConstrainedBox::updateRenderBox(BuildContext&, RenderBox& box) const {
  static_cast<RenderConstrainedBox&>(box).setExtra(constraints_);
}

SizedBox::SizedBox(std::optional<float> width, std::optional<float> height, AnyView child)
    : ConstrainedBox(fixedSides(width, height), std::move(child)) {}

}  // namespace ui
