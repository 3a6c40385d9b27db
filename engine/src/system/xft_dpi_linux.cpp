#include <X11/Xlib.h>

#include "engine/src/system/xft_dpi.h"

namespace engine {

double xftDpiScale() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
    return 1.0;
  const char* resources = XResourceManagerString(display);
  const double scale = resources == nullptr ? 1.0 : scaleFromXResources(resources);
  XCloseDisplay(display);
  return scale;
}

}  // namespace engine
