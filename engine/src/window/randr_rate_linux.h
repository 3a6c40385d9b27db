#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/src/pacing/refresh_rate.h"

namespace engine {

// The exact rate of the mode the CRTC showing X window `window` runs, read from XRandR on a
// short connection of its own; nullopt off X, without XRandR 1.3, or when no mode has a timing
// (a virtual screen reports zeros). The main thread's: it sets Xlib's error handler meanwhile.
std::optional<RefreshRate> windowRefreshRate(uint64_t window);

// Where a CRTC shows on the screen, in the root window's pixels.
struct CrtcPlace {
  int64_t x = 0;
  int64_t y = 0;
  int64_t width = 0;
  int64_t height = 0;
  bool primary = false;  // it drives the primary output
  bool active = false;   // it shows a mode
};

// The CRTC whose area holds `centre` (the primary one first, as mirrors share an area); without a
// centre, or when none holds it, the primary one, else the first active one.
std::optional<std::size_t> crtcShowing(const std::vector<CrtcPlace>& crtcs,
                                       std::optional<std::pair<int64_t, int64_t>> centre);

}  // namespace engine
