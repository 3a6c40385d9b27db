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

// The keys the interface acts on by name (Escape, Tab, Enter, Space, the arrows, Home, End, Page
// Up/Down), every other key as VL_KEY_OTHER, with the keyboard's repeat and the `modifiers`
// held; nullopt for messages that are not key presses or releases.
std::optional<VlKeyEvent> keyEventFromMessage(UINT message, WPARAM wparam, LPARAM lparam,
                                              uint32_t modifiers);
// The VlKeyModifier bits held now, as the message being handled saw them.
uint32_t heldModifiers();

}  // namespace engine
