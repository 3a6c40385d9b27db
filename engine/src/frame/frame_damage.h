#pragma once

#include <span>
#include <vector>

#include "engine/app_abi.h"
#include "engine/src/geometry/device_rect.h"

namespace engine {

class LayerStore;

// What a frame changed on the target, in device pixels.
struct FrameDamage {
  // Everything: the first frame, a new size or scale, a back buffer of unknown content.
  bool full = true;
  // When not full: the rectangles to paint and present, possibly none.
  std::vector<DeviceRect> rects;
};

// A frame ready to present: its top-level commands, the retained layers they draw, and what
// changed since the frame presented before it.
struct FrameToPresent {
  std::span<const VlCommand> commands;
  const LayerStore* layers = nullptr;
  const FrameDamage* damage = nullptr;
};

}  // namespace engine
