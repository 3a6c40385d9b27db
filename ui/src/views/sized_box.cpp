/*
 * Sizes a box by combining its own constraints with the parent's. The combined limits go to the
 * child, whose resulting size the box adopts; a fixed side is simply a minimum equal to its
 * maximum.
 */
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
  const BoxConstraints inner = properties().enforce(constraints());
  if (RenderBox* c = child()) {
    c->layout(inner);
    c->setOffset({});
    setSize(c->size());
  } else {
    // With no child, zero is raised to whatever minimum applies, so an inner minimum width of 40
    // still yields a 40-wide box.
    setSize(inner.constrain({0, 0}));
  }
}

float RenderConstrainedBox::maxIntrinsicWidth() {
  const BoxConstraints& extra = properties();
  const float natural = child() != nullptr ? child()->maxIntrinsicWidth() : 0;
  // The upper bound is lifted to at least the minimum because std::clamp is undefined when its
  // bounds are reversed.
  return std::clamp(natural, extra.minWidth, std::max(extra.minWidth, extra.maxWidth));
}

SizedBox::SizedBox(std::optional<float> width, std::optional<float> height, AnyView child)
    : ConstrainedBox(fixedSides(width, height), std::move(child)) {}

}  // namespace ui
