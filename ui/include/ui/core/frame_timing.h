#pragma once

#include <cstdint>

namespace ui {

// Where the engine's frame times come from, best first. It may change while the program runs,
// e.g. when the display starts or stops reporting.
enum class TimingSource {
  display,    // the display says when each frame reached the screen (FrameShown)
  swapChain,  // the swap chain's (or vsync's) wake-ups pace the frames
  timer,      // a timer: the platform offers no vsync
  vblank,     // the vertical blanks of the window's output, apart from the frames (DisplayRefresh)
};

// One frame that reached the screen, as the display timed it (TimingSource::display only).
struct FrameShown {
  std::int64_t shownUs = 0;  // on the clock of the frames' times
  // Refreshes since the previous frame was shown: 1 when none was missed, 0 when not told.
  std::uint32_t refreshes = 0;
  bool operator==(const FrameShown&) const = default;
};

// A refresh begun by the output that shows the window (TimingSource::vblank only).
struct DisplayRefresh {
  std::int64_t refreshUs = 0;  // on the clock of the frames' times
  // Refreshes since the previous one told: 1 when none was missed, 0 when not told.
  std::uint32_t refreshes = 0;
  bool operator==(const DisplayRefresh&) const = default;
};

}  // namespace ui
