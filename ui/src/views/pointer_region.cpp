#include "ui/views/pointer_region.h"

namespace ui {

void RenderPointerRegion::setProperties(const Properties& options) {
  setHandlers({options.onEnter, options.onExit, options.onDown, options.onUp, options.onWheel});
  setCursor(options.cursor);
  setBehavior(options.behavior);
}

}  // namespace ui
