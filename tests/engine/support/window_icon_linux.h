#pragma once

#include <cstdint>
#include <vector>

namespace engine::testing {

// The _NET_WM_ICON of an SDL window on X11: width, height, then one ARGB pixel per element;
// empty when the window has none. Kept apart from the tests: Xlib's macros collide with
// GoogleTest's names.
std::vector<unsigned long> windowIcon(void* sdlWindow);
// The X11 Window of an SDL window; 0 off X11.
uint64_t x11WindowOf(void* sdlWindow);

}  // namespace engine::testing
