#include "plugins/screen_info/screens.h"

namespace plugins {

std::optional<Display> displayAt(const std::vector<Display>& displays, ScreenPoint point) {
  for (const Display& display : displays) {
    if (display.bounds.contains(point))
      return display;
  }
  if (displays.empty())
    return std::nullopt;
  return displays.front();
}

std::optional<Display> displayUnderCursor() {
  const std::optional<ScreenPoint> cursor = cursorScreenPoint();
  if (cursor.has_value()) {
    const std::optional<Display> found = displayAt(allDisplays(), *cursor);
    if (found.has_value())
      return found;
  }
  return primaryDisplay();
}

}  // namespace plugins
