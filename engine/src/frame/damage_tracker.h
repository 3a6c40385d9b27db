#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/app_abi.h"
#include "engine/src/frame/frame_damage.h"
#include "engine/src/geometry/device_rect.h"

namespace engine {

class LayerStore;
class ParagraphCache;

// Tells what a frame changed against the frame before it: the old and new bounds of every
// drawing command that appeared, went, moved or changed, found per retained layer so a layer
// drawn again at its version and place costs nothing. Commands are told apart by content, by
// the translation and clips they stand under, and by the command before them, so a change of
// painting order counts as a change too.
class DamageTracker {
 public:
  explicit DamageTracker(const ParagraphCache& paragraphs) : paragraphs_(paragraphs) {}

  // The damage of the frame `layers` now holds, at `scale` device pixels per logical pixel.
  const FrameDamage& update(const LayerStore& layers, double scale);
  // The next update reports everything: the target's pixels are not the last frame's.
  void invalidate() { valid_ = false; }

  // More rectangles than this are merged, since each costs a clip and a present region.
  static constexpr std::size_t kMaxRects = 16;
  // Past this many changed commands the whole target is cheaper than sorting them out.
  static constexpr std::size_t kMaxChanges = 512;

 private:
  // A drawing command, or a layer drawn, in its layer's own coordinates.
  struct Item {
    uint64_t hash = 0;
    VlRect bounds{};
    uint64_t layer = 0;  // VL_DRAW_LAYER: the layer drawn
  };
  struct ChildRef {
    uint64_t layer = 0;
    double dx = 0;
    double dy = 0;
    bool clipped = false;
    VlRect clip{};
    uint64_t clipHash = 0;
  };
  struct Analysis {
    uint64_t version = 0;
    uint64_t seen = 0;
    std::vector<Item> items;
    std::vector<ChildRef> children;
  };
  struct DeviceItem {
    uint64_t hash = 0;
    DeviceRect bounds;
    uint64_t layer = 0;
  };
  // A layer as drawn in one place on the target.
  struct Instance {
    uint64_t version = 0;
    uint64_t seen = 0;
    double dx = 0;
    double dy = 0;
    bool clipped = false;
    DeviceRect clip;
    uint64_t clipHash = 0;
    std::vector<DeviceItem> items;
  };
  struct Placement {
    double dx = 0;
    double dy = 0;
    bool clipped = false;
    DeviceRect clip;
    uint64_t clipHash = 0;
  };

  void analyse(std::span<const VlCommand> commands, Analysis& out) const;
  const Analysis* analysisFor(uint64_t id, const LayerStore& layers);
  void visit(const LayerStore& layers, uint64_t key, uint64_t version, const Analysis& analysis,
             const Placement& placement, bool forced, int depth);
  void place(const Analysis& analysis, const Placement& placement,
             std::vector<DeviceItem>& out) const;
  void diff(const std::vector<DeviceItem>& before, const std::vector<DeviceItem>& now);
  void addDamage(const DeviceRect& rect);
  void mergeDamage();

  const ParagraphCache& paragraphs_;
  double scale_ = 0;
  bool valid_ = false;
  uint64_t frame_ = 0;
  Analysis top_;
  std::unordered_map<uint64_t, Analysis> analyses_;
  std::unordered_map<uint64_t, Instance> instances_;
  std::vector<uint64_t> reordered_;  // layers whose place in their parent's order changed
  std::array<uint64_t, 64> chain_{};
  int chainLength_ = 0;
  std::vector<DeviceItem> scratchItems_;
  std::vector<uint32_t> scratchBefore_;
  std::vector<uint32_t> scratchNow_;
  std::vector<DeviceRect> scratchRects_;
  FrameDamage damage_;
};

}  // namespace engine
