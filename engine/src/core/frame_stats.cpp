#include "engine/src/core/frame_stats.h"

#include <fstream>
#include <locale>

namespace engine {
namespace {

uint64_t pixelsOnTarget(const DeviceRect& rect, int width, int height) {
  const DeviceRect on = clippedTo(rect, width, height);
  return static_cast<uint64_t>(on.width) * static_cast<uint64_t>(on.height);
}

// Seconds kept without growing the list: hours of running.
constexpr size_t kSecondsReserved = 4 * 3600;

}  // namespace

uint64_t pixelsPainted(const PaintedArea& painted) {
  if (painted.full)
    return pixelsOnTarget(DeviceRect{0, 0, painted.width, painted.height}, painted.width,
                          painted.height);
  uint64_t pixels = 0;
  for (const DeviceRect& rect : painted.rects)
    pixels += pixelsOnTarget(rect, painted.width, painted.height);
  return pixels;
}

FrameStats::FrameStats(std::filesystem::path file) : file_(std::move(file)) {
  if (counting())
    seconds_.reserve(kSecondsReserved);
}

void FrameStats::presented(const PaintedArea& painted, int64_t nowUs) {
  if (!counting())
    return;
  if (frames_++ == 0)
    firstUs_ = nowUs;
  lastUs_ = nowUs;
  const uint64_t pixels = pixelsPainted(painted);
  pixels_ += pixels;
  const int64_t second = nowUs / 1'000'000;
  if (seconds_.empty() || seconds_.back().second != second)
    seconds_.push_back(Second{second});
  ++seconds_.back().frames;
  seconds_.back().pixels += pixels;
}

void FrameStats::write() const {
  if (!counting())
    return;
  std::ofstream out(file_);
  out.imbue(std::locale::classic());  // plain digits whatever the app made the global locale
  out << "presented_frames " << frames_ << "\npainted_pixels " << pixels_ << "\npresenting_us "
      << presentingUs() << "\n";
  for (const Second& second : seconds_)
    out << "second " << second.second << " " << second.frames << " " << second.pixels << "\n";
}

}  // namespace engine
