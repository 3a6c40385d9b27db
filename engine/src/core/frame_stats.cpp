#include "engine/src/core/frame_stats.h"

#include <fstream>
#include <locale>

namespace engine {
namespace {

uint64_t pixelsOnTarget(const DeviceRect& rect, int width, int height) {
  const DeviceRect on = clippedTo(rect, width, height);
  return static_cast<uint64_t>(on.width) * static_cast<uint64_t>(on.height);
}

}  // namespace

void FrameStats::presented(const PaintedArea& painted, int64_t nowUs) {
  if (!counting())
    return;
  if (frames_++ == 0)
    firstUs_ = nowUs;
  lastUs_ = nowUs;
  if (painted.full) {
    pixels_ += pixelsOnTarget(DeviceRect{0, 0, painted.width, painted.height}, painted.width,
                              painted.height);
    return;
  }
  for (const DeviceRect& rect : painted.rects)
    pixels_ += pixelsOnTarget(rect, painted.width, painted.height);
}

void FrameStats::write() const {
  if (!counting())
    return;
  std::ofstream out(file_);
  out.imbue(std::locale::classic());  // plain digits whatever the app made the global locale
  out << "presented_frames " << frames_ << "\npainted_pixels " << pixels_ << "\npresenting_us "
      << presentingUs() << "\n";
}

}  // namespace engine
