#include "engine/src/display_change_watch_linux.h"

#include <SDL_syswm.h>
// Xlib defines macros such as None and Bool, so it stays in this file only.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace engine {

bool isRandrDisplayChange(int eventType, int notifySubtype, int randrEventBase) {
  if (randrEventBase < 0)
    return false;
  if (eventType == randrEventBase + RRScreenChangeNotify)
    return true;
  // A new rate at the same size changes only the CRTC's mode, not the screen's size.
  return eventType == randrEventBase + RRNotify && notifySubtype == RRNotify_CrtcChange;
}

DisplayChangeWatch::DisplayChangeWatch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11)
    return;
  Display* display = info.info.x11.display;
  int eventBase = 0;
  int errorBase = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase))
    return;
  // The selection is per client and window, and SDL selects output changes on the root for its
  // own hot-plug handling: keep those in the mask.
  XRRSelectInput(display, DefaultRootWindow(display),
                 RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  randrEventBase_ = eventBase;
}

bool DisplayChangeWatch::isDisplayChange(const SDL_Event& event) const {
  if (event.type == SDL_DISPLAYEVENT)
    return true;
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11)
    return false;
  XEvent& x = event.syswm.msg->msg.x11.event;
  const int subtype = x.type == randrEventBase_ + RRNotify
                          ? reinterpret_cast<const XRRNotifyEvent&>(x).subtype
                          : -1;
  if (!isRandrDisplayChange(x.type, subtype, randrEventBase_))
    return false;
  // Keeps Xlib's idea of the screen's size current.
  if (x.type == randrEventBase_ + RRScreenChangeNotify)
    XRRUpdateConfiguration(&x);
  return true;
}

}  // namespace engine
