#pragma once

#include <X11/Xlib.h>

#include <memory>

#include "engine/src/pacing/vblank_watch.h"

namespace engine {

// The vertical blanks of the output that shows `window`, through GLX's OML sync control: a
// connection and a GL context of the watch thread's own wait for each next media stream count
// (glXWaitForMscOML), so the app's frames and the X connection they use never wait for it.
// Null where this GLX lacks the entry points; a GLX that has them but can't wait (a virtual
// screen) fails its waits and the watch drops it.
std::unique_ptr<VblankOutput> glxVblankOutput(Display* display, Window window);

}  // namespace engine
