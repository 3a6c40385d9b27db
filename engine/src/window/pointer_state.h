#pragma once

#include <cstdint>

#include "engine/app_abi.h"

namespace engine {

// Logical pixels one wheel notch scrolls.
inline constexpr float kWheelNotch = 48.0f;

// What the pointer did last: where it was and which buttons are held. Both platforms' input
// translations keep one and make the app's pointer events through it.
struct PointerState {
  float x = 0;
  float y = 0;
  int buttons = 0;  // bit 0 primary, bit 1 secondary

  // An event of `kind` at a position in device pixels, which becomes the last known one. The
  // buttons are the ones held now: update them first.
  VlPointerEvent eventAt(std::uint32_t kind, int deviceX, int deviceY, float devicePixelRatio,
                         std::int64_t timeUs) {
    x = static_cast<float>(deviceX) / devicePixelRatio;
    y = static_cast<float>(deviceY) / devicePixelRatio;
    return eventHere(kind, timeUs);
  }
  // An event where the pointer was last seen: a leave comes without a position.
  VlPointerEvent eventHere(std::uint32_t kind, std::int64_t timeUs) const {
    VlPointerEvent pointer{};
    pointer.kind = kind;
    pointer.x = x;
    pointer.y = y;
    pointer.buttons = buttons;
    pointer.timeUs = timeUs;
    return pointer;
  }
};

}  // namespace engine
