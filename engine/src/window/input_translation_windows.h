#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "engine/app_abi.h"
#include "engine/src/window/pointer_state.h"

namespace engine {

// A mouse message of the view as the app's pointer event, in logical pixels; nullopt for any
// other message. (`clientX`, `clientY`) is the pointer in the view's client area in device
// pixels (for wheel messages the caller converts the screen position). `state` follows.
std::optional<VlPointerEvent> pointerEventFromMessage(UINT message, WPARAM wparam, int clientX,
                                                      int clientY, float devicePixelRatio,
                                                      PointerState& state, int64_t timeUs);

// Escape, Tab, Enter and Space by name, every other key as VL_KEY_OTHER; nullopt for messages
// that are not key presses or releases.
std::optional<VlKeyEvent> keyEventFromMessage(UINT message, WPARAM wparam, bool shift);

}  // namespace engine
