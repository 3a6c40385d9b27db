/*
 * Replays lists of monitor ids through MonitorFollower::moved and counts how often it reports a
 * change. An id of 0 stands for an unknown monitor and must neither count nor replace the
 * remembered one.
 */
#include "engine/src/window/monitor_follower.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(MonitorFollower, SaysOnceForEachMoveOntoAnotherMonitor) {
  struct Case {
    std::vector<uint64_t> monitors;  // what the platform named after each move
    int changes;
    const char* why;
  };
  const Case kCases[] = {
      {{7}, 0, "the first monitor is where the app started"},
      {{7, 7, 7, 7}, 0, "moves within one monitor"},
      {{7, 7, 9, 9, 9}, 1, "a move across, then on within the new monitor"},
      {{7, 9, 7}, 2, "across and back"},
      {{7, 0, 7}, 0, "a place the platform could not name is no move"},
      {{7, 0, 9}, 1, "nor does it hide the move after it"},
      {{0, 0, 7, 9}, 1, "unknown at first: the first one named is the start"},
  };
  for (const Case& c : kCases) {
    // The follower remembers the last named monitor, so each case needs its own. For {7, 0, 9}, 7
    // is the start, 0 is passed over and 9 counts once.
    MonitorFollower follower;
    int changes = 0;
    for (const uint64_t monitor : c.monitors)
      changes += follower.moved(monitor) ? 1 : 0;
    EXPECT_EQ(changes, c.changes) << c.why;
  }
}

}  // namespace
}  // namespace engine
