#pragma once

#include "plugins/screen_info/screens.h"

namespace plugins {

// A logical length in the physical pixels of a display with `scaleFactor`.
int physicalLength(double logical, double scaleFactor);

// Where a window of the given outer size goes to sit in the middle of `workArea`; a window
// larger than the work area keeps its top-left corner inside it, so its title bar stays
// reachable.
ScreenPoint centredOrigin(const ScreenRect& workArea, int outerWidth, int outerHeight);

// A window's client size and where its outer frame goes.
struct WindowFit {
  int width = 0;  // client area, physical pixels
  int height = 0;
  ScreenPoint origin;  // outer top-left
  bool operator==(const WindowFit&) const = default;
};

// What a window asked for at a logical size (a length <= 0 keeps `current`, physical) becomes
// on a display with `scaleFactor` whose work area is `workArea`: the size shrinks to fit the
// work area together with its frame (`frameWidth` x `frameHeight`), yet never below the logical
// minimum, and the frame is centred on the work area.
WindowFit fitWindow(const ScreenRect& workArea, double scaleFactor, double width, double height,
                    double minimumWidth, double minimumHeight, int currentWidth, int currentHeight,
                    int frameWidth, int frameHeight);

}  // namespace plugins
