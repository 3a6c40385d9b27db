#include "plugins/window_manager/window_placement.h"

#include <algorithm>
#include <cmath>

namespace plugins {

int physicalLength(double logical, double scaleFactor) {
  return static_cast<int>(std::lround(logical * scaleFactor));
}

ScreenPoint centredOrigin(const ScreenRect& workArea, int outerWidth, int outerHeight) {
  const int x = workArea.x + (workArea.width - outerWidth) / 2;
  const int y = workArea.y + (workArea.height - outerHeight) / 2;
  return ScreenPoint{std::max(x, workArea.x), std::max(y, workArea.y)};
}

}  // namespace plugins
