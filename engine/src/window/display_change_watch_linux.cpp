#include "engine/src/window/display_change_watch_linux.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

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

DisplayChangeWatch::DisplayChangeWatch(std::function<void()> onChange)
    : onChange_(std::move(onChange)) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
    return;
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  // CRTC notifications need RandR 1.2.
  if (!XRRQueryExtension(display, &eventBase, &errorBase) ||
      !XRRQueryVersion(display, &major, &minor) || (major == 1 && minor < 2) ||
      pipe2(stopPipe_, O_CLOEXEC) != 0) {
    XCloseDisplay(display);
    return;
  }
  XRRSelectInput(display, DefaultRootWindow(display),
                 RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask);
  XFlush(display);
  display_ = display;
  randrEventBase_ = eventBase;
  thread_ = std::thread([this] { run(); });
}

DisplayChangeWatch::~DisplayChangeWatch() {
  if (thread_.joinable()) {
    const char stop = 1;
    [[maybe_unused]] const ssize_t written = write(stopPipe_[1], &stop, 1);
    thread_.join();
  }
  for (int fd : stopPipe_) {
    if (fd >= 0)
      close(fd);
  }
  if (display_ != nullptr)
    XCloseDisplay(static_cast<Display*>(display_));
}

void DisplayChangeWatch::run() {
  Display* display = static_cast<Display*>(display_);
  pollfd waits[2] = {{ConnectionNumber(display), POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
  for (;;) {
    if (poll(waits, 2, -1) < 0)
      continue;
    if (waits[1].revents != 0)
      return;
    // The server went away: nothing more will come.
    if ((waits[0].revents & (POLLHUP | POLLERR)) != 0)
      return;
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      const int subtype = event.type == randrEventBase_ + RRNotify
                              ? reinterpret_cast<const XRRNotifyEvent&>(event).subtype
                              : -1;
      if (!isRandrDisplayChange(event.type, subtype, randrEventBase_))
        continue;
      // Keeps this connection's idea of the screen current.
      if (event.type == randrEventBase_ + RRScreenChangeNotify)
        XRRUpdateConfiguration(&event);
      onChange_();
    }
  }
}

}  // namespace engine
