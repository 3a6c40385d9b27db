#pragma once

#include <cstdint>
#include <memory>

#include "app/core/platform/native/native_library.h"
#include "app/product/logic/display_info.h"

namespace app::product {

// What became of a request to change the refresh rate.
enum class RateSwitchResult {
  switched,    // the monitor now runs at the rate asked for
  unchanged,   // it already did; nothing was touched
  notOffered,  // the monitor offers no such rate at its resolution
  refused,     // the system would not set it
  monitorGone  // the monitor that showed the window can no longer be found
};

// What went wrong with a rate the user asked for, as the window says it.
enum class RateSwitchProblem {
  notSwitched,  // the system would not set it (or does not offer it at this resolution)
  monitorGone,  // the monitor that showed the window is gone
  notKept,      // the system would not record it to keep
  notReturned,  // the rate from before could not be set again
};

// Changes the refresh rate of the monitor that shows a window, at its resolution, and brings
// the mode it ran before back. A switch is temporary until kept: it is undone by restore(), by
// the switcher's destruction, and (on Windows) by the system when the process ends. Only the
// monitor of the first switch is ever touched; a later switch of another monitor is refused
// until the first is kept or restored.
class RateSwitcher {
 public:
  virtual ~RateSwitcher() = default;
  RateSwitcher() = default;
  RateSwitcher(const RateSwitcher&) = delete;
  RateSwitcher& operator=(const RateSwitcher&) = delete;

  // Switches the monitor that holds most of `window` (an HWND on Windows, an X11 window on
  // Linux) to `rate`, at its current resolution; the rate must be one the display query lists
  // for that monitor (Windows matches it to the whole hertz, XRandR exactly).
  virtual RateSwitchResult switchTo(std::uint64_t window, const RefreshRational& rate) = 0;
  // The monitor keeps the rate it runs at: nothing is returned to afterwards. False when the
  // system would not record it (the switch then stays temporary).
  virtual bool keep() = 0;
  // Returns to the mode from before the first switch; true when that worked or nothing was to
  // return to.
  virtual bool restore() = 0;
  // A mode is held to return to.
  virtual bool holdsReturn() const = 0;
};

// The platform's switcher, bound through `loader`. Never throws; where the platform can't
// switch, every switch is refused.
std::unique_ptr<RateSwitcher> makeRateSwitcher(
    app::core::native::Loader& loader = app::core::native::systemLoader());

}  // namespace app::product
