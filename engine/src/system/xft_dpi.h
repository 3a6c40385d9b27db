#pragma once

#include <string_view>

namespace engine {

// The device-pixel ratio an X resource database asks for: Xft.dpi / 96; 1 when it names no
// usable Xft.dpi.
double scaleFromXResources(std::string_view resources);

// The same for the X display of this process (DISPLAY); 1 without one.
double xftDpiScale();

}  // namespace engine
