#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/app_abi.h"

namespace engine {

// A retained layer as last defined: its VL_BEGIN_LAYER, content and VL_END_LAYER.
struct RetainedLayer {
  uint64_t version = 0;
  std::vector<VlCommand> commands;
};

// The retained layers an app has defined and the top level of its latest frame.
class LayerStore {
 public:
  // Takes a submitted frame: each top-level definition replaces the stored layer of its id (one
  // at the version already stored changes nothing); the other commands become the top level.
  void accept(std::span<const VlCommand> submitted);
  const std::vector<VlCommand>& topLevel() const { return top_; }
  // Null for a layer never defined or forgotten.
  const RetainedLayer* find(uint64_t id) const;
  // Forgets the layers the top level does not draw, directly or through other layers.
  void forgetUndrawn();
  void clear();

  std::size_t size() const { return layers_.size(); }

 private:
  struct Slot {
    RetainedLayer layer;
    std::vector<uint64_t> drawn;  // the layers this one draws
    uint64_t reached = 0;         // the last sweep that found it drawn
  };

  void mark(uint64_t id, int depth);

  std::vector<VlCommand> top_;
  std::vector<uint64_t> topDrawn_;
  std::unordered_map<uint64_t, Slot> layers_;
  uint64_t sweep_ = 0;
};

}  // namespace engine
