#pragma once

#include <string_view>

namespace engine {

// Software GL renderers (Mesa's llvmpipe, softpipe, swrast) accept a swap interval and ignore
// it: under them a GL swap is never a vsync signal.
bool isSoftwareRenderer(std::string_view glRenderer);

// True when a GL swap interval of 1 really holds on this display: the X server offers direct
// rendering, a GL context can be made, the interval is accepted and reads back as 1, and the
// renderer is not a software one.
bool glVsyncHolds();

}  // namespace engine
