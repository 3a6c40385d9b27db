#pragma once

#include <cstdint>

namespace engine {

// Tells when the window has moved onto another monitor, from the monitor the platform names
// after each move (an HMONITOR, an SDL display, 0 when it can't say). The first monitor seen
// is only remembered: the app reads the display when it starts.
class MonitorFollower {
 public:
  // True once per change of monitor; a move within one monitor, or one the platform could not
  // place, says nothing.
  bool moved(uint64_t monitor);
  uint64_t monitor() const { return monitor_; }

 private:
  uint64_t monitor_ = 0;
};

}  // namespace engine
