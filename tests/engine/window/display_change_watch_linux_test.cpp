#include "engine/src/window/display_change_watch_linux.h"

#include <gtest/gtest.h>
// After the test framework: Xlib's macros (None, Bool) clash with its names.
#include <X11/extensions/Xrandr.h>

namespace engine {
namespace {

TEST(DisplayChangeWatch, RecognisesTheXRandRNotificationsOfANewMode) {
  constexpr int kBase = 89;  // XRandR's event base differs between servers
  struct Case {
    const char* why;
    int type;
    int subtype;
    int base;
    bool change;
  };
  const Case cases[] = {
      {"a new screen configuration", kBase + RRScreenChangeNotify, -1, kBase, true},
      {"a CRTC switched to another mode", kBase + RRNotify, RRNotify_CrtcChange, kBase, true},
      {"an output's properties only", kBase + RRNotify, RRNotify_OutputProperty, kBase, false},
      {"an output (dis)connected, left to SDL's display events", kBase + RRNotify,
       RRNotify_OutputChange, kBase, false},
      {"a core event", 22 /* ConfigureNotify */, -1, kBase, false},
      {"no XRandR on the server", kBase + RRScreenChangeNotify, -1, -1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isRandrDisplayChange(c.type, c.subtype, c.base), c.change) << c.why;
}

}  // namespace
}  // namespace engine
