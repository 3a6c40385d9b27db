#include "ui/core/pointer_region_box.h"

#include "ui/core/runner.h"

namespace ui {

PointerRegionBox::~PointerRegionBox() {
  if (runner() != nullptr)
    runner()->pointers().forget(*this);
}

bool PointerRegionBox::hitTest(HitTestResult& result, Offset position) {
  if (position.x < 0 || position.y < 0 || position.x >= size().width || position.y >= size().height)
    return false;
  const bool hitChild = hitTestChildren(result, position);
  const bool hit = hitChild || behavior_ == HitBehavior::opaque;
  if (hit || behavior_ == HitBehavior::translucent)
    result.add(*this);
  return hit;
}

}  // namespace ui
