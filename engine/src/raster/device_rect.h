#pragma once

namespace engine {

// Whole device pixels, e.g. a layer's bounds on the target.
struct DeviceRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const DeviceRect&) const = default;
};

}  // namespace engine
