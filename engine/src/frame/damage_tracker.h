#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/app_abi.h"
#include "engine/src/frame/frame_damage.h"
#include "engine/src/raster/device_rect.h"

namespace engine {

class LayerStore;
class ParagraphCache;

// Tells what a frame changed against the frame before it: the old and new bounds of every
// drawing command that appeared, went, moved or changed, found per retained layer so a layer
// that kept its version costs nothing. Commands are told apart by content, by where they stand
// and by the command before them, so a change of painting order counts as a change too.
class DamageTracker {
 public:
  explicit DamageTracker(const ParagraphCache& paragraphs) : paragraphs_(paragraphs) {}

  // The damage of the frame `layers` now holds, at `scale` device pixels per logical pixel.
  const FrameDamage& update(const LayerStore& layers, double scale);
  // The next update reports everything: the target's pixels are not the last frame's.
  void invalidate() { valid_ = false; }

  // Rectangles beyond this count are merged, since each costs a clip and a present region.
  static constexpr std::size_t kMaxRects = 16;

 private:
  struct Item {
    uint64_t hash = 0;
    DeviceRect bounds;
  };
  struct Instance {
    uint64_t version = 0;
    double dx = 0;
    double dy = 0;
    DeviceRect clip;
    bool clipped = false;
    std::vector<Item> items;  // the layer's own drawing commands, on the target
  };
  using Instances = std::unordered_map<uint64_t, Instance>;

  void collect(std::span<const VlCommand> commands, uint64_t id, uint64_t version, double dx,
               double dy, const DeviceRect* clip, int depth);
  void addDamage(const DeviceRect& rect);
  void compare(const Instance* before, const Instance* now);

  const ParagraphCache& paragraphs_;
  double scale_ = 1;
  bool valid_ = false;
  Instances previous_;
  Instances current_;
  FrameDamage damage_;
};

}  // namespace engine
