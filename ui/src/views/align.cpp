#include "ui/views/align.h"

namespace ui {

void RenderAlign::performLayout() {
  const BoxConstraints& c = constraints();
  RenderBox* kid = child();
  if (kid == nullptr) {
    setSize(c.biggest());
    return;
  }
  kid->layout(c.loosen());
  const Size childSize = kid->size();
  setSize({c.hasBoundedWidth() ? c.maxWidth : childSize.width,
           c.hasBoundedHeight() ? c.maxHeight : childSize.height});
  kid->setOffset(alignment_.place(childSize, size()));
}

std::unique_ptr<RenderBox> Align::createRenderBox(BuildContext&) const {
  return std::make_unique<RenderAlign>(alignment_);
}

void Align::updateRenderBox(BuildContext&, RenderBox& box) const {
  static_cast<RenderAlign&>(box).setAlignment(alignment_);
}

}  // namespace ui
