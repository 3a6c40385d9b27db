#include "ui/views/flexible.h"

namespace ui {

void RenderFlexible::setData(FlexData data) {
  if (data == data_)
    return;
  data_ = data;
  // The parent distributes the space, so it is the one to redo its layout.
  markParentNeedsLayout();
}

std::unique_ptr<RenderBox> Flexible::createRenderBox(BuildContext&) const {
  return std::make_unique<RenderFlexible>(data_);
}

void Flexible::updateRenderBox(BuildContext&, RenderBox& box) const {
  static_cast<RenderFlexible&>(box).setData(data_);
}

}  // namespace ui
