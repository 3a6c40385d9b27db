#pragma once

#include "plugins/screen_info/screens.h"

namespace plugins {

// A logical length in the physical pixels of a display with `scaleFactor`.
int physicalLength(double logical, double scaleFactor);

// Where a window of the given outer size goes to sit in the middle of `workArea`; a window
// larger than the work area keeps its top-left corner inside it, so its title bar stays
// reachable.
ScreenPoint centredOrigin(const ScreenRect& workArea, int outerWidth, int outerHeight);

}  // namespace plugins
