#pragma once

namespace app::product {

// Where the meter's frame times come from, as the engine reports it.
enum class TimingSource {
  // The display's vertical blanks, waited on apart from the frames: the best account of its
  // refreshes there is.
  vblank,
  // The display says when each frame reached the screen.
  display,
  // The swap chain's (or vsync's) wake-ups: close to the screen, yet not the screen itself.
  swapChain,
  // A timer, because the platform offers no vsync: its cadence says nothing of the monitor.
  timer,
};

}  // namespace app::product
