#include "engine/src/window/sdl_dispatch_linux.h"

#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<uint32_t, SdlEventTarget*>& targets() {
  static std::unordered_map<uint32_t, SdlEventTarget*> map;
  return map;
}

uint32_t wakeEventType() {
  static const uint32_t type = SDL_RegisterEvents(1);
  return type;
}

uint32_t windowOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return event.key.windowID;
    case SDL_MOUSEMOTION:
      return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.windowID;
    case SDL_MOUSEWHEEL:
      return event.wheel.windowID;
    default:
      return 0;
  }
}

}  // namespace

void registerEventTarget(uint32_t windowId, SdlEventTarget* target) {
  wakeEventType();  // registered on the main thread, before any other thread posts
  targets()[windowId] = target;
}

void unregisterEventTarget(uint32_t windowId) {
  targets().erase(windowId);
}

void postWake(uint32_t windowId) {
  SDL_Event event{};
  event.type = wakeEventType();
  event.user.windowID = windowId;
  SDL_PushEvent(&event);
}

bool dispatchSdlEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT)
    return false;
  // The display's own events belong to no window: every window hears them.
  if (event.type == SDL_DISPLAYEVENT) {
    for (const auto& [id, target] : targets())
      target->handleEvent(event);
    return true;
  }
  const bool wake = event.type == wakeEventType();
  const auto found = targets().find(wake ? event.user.windowID : windowOf(event));
  if (found == targets().end())
    return true;
  if (wake)
    found->second->handleWake();
  else
    found->second->handleEvent(event);
  return true;
}

}  // namespace engine
