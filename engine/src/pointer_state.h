#pragma once

namespace engine {

// Logical pixels one wheel notch scrolls.
inline constexpr float kWheelNotch = 48.0f;

// What the pointer did last: where it was and which buttons are held.
struct PointerState {
  float x = 0;
  float y = 0;
  int buttons = 0;  // bit 0 primary, bit 1 secondary
};

}  // namespace engine
