#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/app_abi.h"

namespace engine {

// One reading of a display's present statistics: the last present that reached the screen, the
// refresh it was first shown at, and one refresh whose time the display knows.
struct PresentStatistics {
  uint64_t presentCount = 0;         // which present was shown last, counted from any start
  uint64_t presentRefreshCount = 0;  // the refresh it was first shown at
  uint64_t syncRefreshCount = 0;     // a refresh at or after it...
  int64_t syncCounts = 0;            // ...and its time, in counts of the statistics' clock

  bool operator==(const PresentStatistics&) const = default;
};

// Turns successive readings of a display's present statistics (DXGI's frame statistics, GLX's
// OML sync values) into the frames the display showed: each with the time it was first shown,
// on the engine's monotonic clock, and the refreshes since the frame before.
//
//   PresentTiming timing(qpcFrequency);
//   after each present: timing.read(stats, shown) or, on a failed query, timing.lost();
//   timing.delivering() says whether the display's times can be trusted now.
//
// The first reading after a start only sets the reference. When several presents reached the
// screen between two readings, only the last one's refresh is known: each one before it is put
// one refresh after the one it followed, and the refreshes missed among them all go to the last
// one, so the count of refreshes and the last time are exact, and no frame is left out.
// Presents replaced before they were shown are no frames: at most one frame per refresh.
class PresentTiming {
 public:
  // Readings in a row that showed frames before the times count as the display's.
  static constexpr int kSteadyReads = 3;
  // Readings in a row that show nothing new before the display no longer counts as timing.
  static constexpr int kStalledReads = 8;
  // A frame shown this long after the one before follows a pause (a hidden window, an idle
  // app), not a late frame: it only sets a new reference.
  static constexpr int64_t kPauseSeconds = 2;
  // Readings from the start that never showed a frame before the statistics are given up.
  static constexpr int kFruitlessReads = 600;

  // `countsPerSecond`: the rate of the statistics' clock, whose zero is the engine monotonic
  // clock's (the performance counter on Windows, CLOCK_MONOTONIC in microseconds on Linux).
  explicit PresentTiming(int64_t countsPerSecond);

  // A successful reading; appends the frames it tells of to `shown`, oldest first.
  void read(const PresentStatistics& stats, std::vector<VlFrameShown>& shown);
  // The query failed or the statistics broke off (a mode change, a disjoint reading): the next
  // reading starts afresh.
  void lost();

  // True while the readings keep telling of frames.
  bool delivering() const { return steady_ >= kSteadyReads; }
  // False when nothing but empty or failed readings came since the start: a platform that
  // answers without really knowing is asked no more.
  bool worthReading() const { return everShown_ || fruitless_ < kFruitlessReads; }

 private:
  void restart(const PresentStatistics& stats);
  void nothingNew();
  // The time of refresh `refresh` in counts, on the line through the last two sync points.
  int64_t refreshTime(uint64_t refresh, const PresentStatistics& now) const;

  int64_t countsPerSecond_;
  std::optional<PresentStatistics> last_;
  int steady_ = 0;
  int stalled_ = 0;
  int fruitless_ = 0;
  bool everShown_ = false;
};

}  // namespace engine
