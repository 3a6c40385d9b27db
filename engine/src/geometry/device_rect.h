#pragma once

#include <algorithm>

namespace engine {

// Whole device pixels, e.g. a layer's bounds on the target.
struct DeviceRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const DeviceRect&) const = default;
};

// The part of `r` on a target of `width` x `height`: commands may reach past its edges, where
// it has no pixels. Empty (zero width or height) when none of it lies on the target.
inline DeviceRect clippedTo(const DeviceRect& r, int width, int height) {
  const int left = std::clamp(r.x, 0, width);
  const int top = std::clamp(r.y, 0, height);
  const int right = std::clamp(r.x + r.width, left, width);
  const int bottom = std::clamp(r.y + r.height, top, height);
  return DeviceRect{left, top, right - left, bottom - top};
}

}  // namespace engine
