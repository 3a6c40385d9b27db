#pragma once

#include <SDL.h>

namespace engine {

// Hears of a new display mode on X: XRandR's notifications on the root window, which SDL hands
// on as window-system events, and SDL's own display events (a display added or removed).
class DisplayChangeWatch {
 public:
  // Asks the X server of `window` for the notifications; off X (or without XRandR) it only
  // recognises SDL's display events.
  explicit DisplayChangeWatch(SDL_Window* window);
  DisplayChangeWatch(const DisplayChangeWatch&) = delete;
  DisplayChangeWatch& operator=(const DisplayChangeWatch&) = delete;

  bool isDisplayChange(const SDL_Event& event) const;

 private:
  int randrEventBase_ = -1;
};

// Of an X event with this type (and, for XRandR's generic notify, sub-type): whether it tells
// of a new screen configuration or a CRTC with a new mode, given XRandR's event base.
bool isRandrDisplayChange(int eventType, int notifySubtype, int randrEventBase);

}  // namespace engine
