#pragma once

#include <windows.h>

#include <memory>

#include "engine/src/pacing/vblank_watch.h"

namespace engine {

// The vertical blanks of the output that shows `monitor`, through the first means that answers:
// DXGI's IDXGIOutput::WaitForVBlank, the kernel's D3DKMTWaitForVerticalBlankEvent, then the
// compositor's timing (DwmGetCompositionTimingInfo), read once per refresh. Each is opened on
// the watch's thread at its first wait; one whose first wait fails gives way to the next.
std::unique_ptr<VblankOutput> monitorVblankOutput(HMONITOR monitor);

}  // namespace engine
