#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/src/geometry/device_rect.h"

namespace engine {

// What one present painted: the whole target, or only the damage rectangles, on a target of
// width × height device pixels.
struct PaintedArea {
  bool full = true;
  std::span<const DeviceRect> rects;
  int width = 0;
  int height = 0;
};

// The pixels `painted` covers on its target: rectangles reaching past it count only their
// pixels on it.
uint64_t pixelsPainted(const PaintedArea& painted);

// The presents counted for scripts/measure-frames: how many, the device pixels painted for them
// and the time from the first to the last, written to a file at exit; and the same counts for
// each whole second of the monotonic clock, so the script can take exactly the seconds it
// measured, past the start-up. Without a file to write to, nothing is counted.
class FrameStats {
 public:
  // One whole second of the monotonic clock and what was presented in it.
  struct Second {
    int64_t second = 0;
    uint64_t frames = 0;
    uint64_t pixels = 0;
    bool operator==(const Second&) const = default;
  };

  explicit FrameStats(std::filesystem::path file = {});

  bool counting() const { return !file_.empty(); }
  void presented(const PaintedArea& painted, int64_t nowUs);
  // Writes the counts to the file; a file that cannot be opened is left alone.
  void write() const;

  uint64_t frames() const { return frames_; }
  // Rectangles reaching past the target count only their pixels on it.
  uint64_t pixels() const { return pixels_; }
  int64_t presentingUs() const { return lastUs_ - firstUs_; }
  const std::vector<Second>& seconds() const { return seconds_; }

 private:
  std::filesystem::path file_;
  uint64_t frames_ = 0;
  uint64_t pixels_ = 0;
  int64_t firstUs_ = 0;
  int64_t lastUs_ = 0;
  std::vector<Second> seconds_;
};

}  // namespace engine
