#pragma once

#include <SDL.h>

#include <cstdint>

namespace engine {

// Receives the SDL events of one window and the wake-ups posted for it.
class SdlEventTarget {
 public:
  virtual ~SdlEventTarget() = default;
  virtual void handleEvent(const SDL_Event& event) = 0;
  virtual void handleWake() = 0;
};

// Main thread. Targets are found by their window's id, which SDL never reuses, so a wake-up
// that arrives after its target is gone finds nothing.
void registerEventTarget(uint32_t windowId, SdlEventTarget* target);
void unregisterEventTarget(uint32_t windowId);

// Safe from any thread: makes the main loop call the target's handleWake.
void postWake(uint32_t windowId);

// Hands one event to its target; false for the quit event.
bool dispatchSdlEvent(const SDL_Event& event);

// Main thread: waits until the display's connection or a wake-up has something, then hands out
// what there is; false for the quit event. A wake-up goes through a file descriptor of this
// process instead of a round trip through the X server.
bool waitAndDispatchSdl();

// Main thread: from now on the loop also serves GLib's default main context (the accessibility
// bridge's D-Bus connection lives there): its file descriptors are polled beside the display's,
// its sources dispatched from the loop, and the wait never outlasts its next timeout.
void serveGlibMainContext();

}  // namespace engine
