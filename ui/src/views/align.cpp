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
  kid->setOffset(properties().place(childSize, size()));
}

}  // namespace ui
