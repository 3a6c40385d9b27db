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

WindowFit fitWindow(const ScreenRect& workArea, double scaleFactor, double width, double height,
                    double minimumWidth, double minimumHeight, int currentWidth, int currentHeight,
                    int frameWidth, int frameHeight) {
  const auto fit = [scaleFactor](double wanted, int current, int room, double minimum) {
    int length = wanted > 0 ? physicalLength(wanted, scaleFactor) : current;
    // A display too small for the minimum still gets it: the minimum is what the screen's
    // layout needs.
    length = std::min(length, room);
    return std::max(length, physicalLength(minimum, scaleFactor));
  };
  WindowFit result;
  result.width = fit(width, currentWidth, workArea.width - frameWidth, minimumWidth);
  result.height = fit(height, currentHeight, workArea.height - frameHeight, minimumHeight);
  result.origin = centredOrigin(workArea, result.width + frameWidth, result.height + frameHeight);
  return result;
}

}  // namespace plugins
