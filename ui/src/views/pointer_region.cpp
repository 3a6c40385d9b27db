#include "ui/views/pointer_region.h"

namespace ui {

std::unique_ptr<RenderBox> PointerRegion::createRenderBox(BuildContext&) const {
  return std::make_unique<PointerRegionBox>();
}

void PointerRegion::updateRenderBox(BuildContext&, RenderBox& box) const {
  auto& region = static_cast<PointerRegionBox&>(box);
  region.setHandlers(
      {options_.onEnter, options_.onExit, options_.onDown, options_.onUp, options_.onWheel});
  region.setCursor(options_.cursor);
  region.setBehavior(options_.behavior);
}

}  // namespace ui
