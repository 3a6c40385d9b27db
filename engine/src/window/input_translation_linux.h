#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "engine/app_abi.h"
#include "engine/src/window/pointer_state.h"

namespace engine {

// SDL mouse and window-leave events as the app's pointer events, in logical pixels; nullopt
// for anything else. `state` follows the events.
std::optional<VlPointerEvent> pointerEventFromSdl(const SDL_Event& event, float devicePixelRatio,
                                                  PointerState& state, int64_t timeUs);

// The keys the interface acts on by name (Escape, Tab, Enter, Space, the arrows, Home, End, Page
// Up/Down), every other key as VL_KEY_OTHER, with repeat and modifiers; nullopt for non-keys.
std::optional<VlKeyEvent> keyEventFromSdl(const SDL_Event& event);

}  // namespace engine
