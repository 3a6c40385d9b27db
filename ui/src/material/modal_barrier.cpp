#include "ui/material/modal_barrier.h"

#include "ui/views/decorated_box.h"
#include "ui/views/pointer_region.h"

namespace ui {

AnyView ModalBarrier::build(BuildContext&) const {
  auto dismiss = onDismiss_;
  return PointerRegion({.onDown =
                            [dismiss](PointerEvent& e) {
                              e.handled = true;
                              if (dismiss)
                                dismiss();
                            },
                        .cursor = MouseCursor::arrow,
                        .behavior = HitBehavior::opaque},
                       DecoratedBox({.color = color_}));
}

}  // namespace ui
