#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "engine/app_abi.h"

namespace engine {

// Logical pixels one wheel notch scrolls.
inline constexpr float kWheelNotch = 48.0f;

// What the pointer did last: where it was and which buttons are held.
struct PointerState {
  float x = 0;
  float y = 0;
  int buttons = 0;  // bit 0 primary, bit 1 secondary
};

// SDL mouse and window-leave events as the app's pointer events, in logical pixels; nullopt
// for anything else. `state` follows the events.
std::optional<VlPointerEvent> pointerEventFromSdl(const SDL_Event& event, float devicePixelRatio,
                                                  PointerState& state, int64_t timeUs);

// Escape, Tab, Enter and Space by name, every other key as VL_KEY_OTHER; nullopt for non-keys.
std::optional<VlKeyEvent> keyEventFromSdl(const SDL_Event& event);

}  // namespace engine
