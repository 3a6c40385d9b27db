/*
 * Remembers the last known monitor id and reports only later changes to it.
 */
#include "engine/src/window/monitor_follower.h"

namespace engine {

bool MonitorFollower::moved(uint64_t monitor) {
  if (monitor == 0 || monitor == monitor_)
    return false;
  const bool first = monitor_ == 0;
  monitor_ = monitor;
  return !first;
}

}  // namespace engine
