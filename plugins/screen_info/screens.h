#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plugins {

// Physical pixels in the desktop's coordinates.
struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
  bool contains(ScreenPoint point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
};

struct Display {
  std::string id;
  ScreenRect bounds;
  ScreenRect workArea;       // bounds less task bars and docks
  double scaleFactor = 1.0;  // physical pixels per logical pixel
  bool operator==(const Display&) const = default;
};

// What the platform says about its displays. Each answers nothing when the platform can't
// tell.
std::optional<ScreenPoint> cursorScreenPoint();
std::optional<Display> primaryDisplay();
std::vector<Display> allDisplays();
// The display that holds most of a platform window (an HWND on Windows, an SDL_Window* on Linux).
std::optional<Display> displayOfWindow(void* platformWindow);

// The display under the mouse pointer, else the primary one.
std::optional<Display> displayUnderCursor();

// Of `displays`, the one holding `point`, else the first (the primary comes first).
std::optional<Display> displayAt(const std::vector<Display>& displays, ScreenPoint point);

}  // namespace plugins
