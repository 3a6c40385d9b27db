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
  std::span<const VlCommand> topLevel() const { return top_; }
  // Null for a layer never defined or forgotten.
  const RetainedLayer* find(uint64_t id) const;
  // The definition the last accept replaced, for telling what changed; null when it replaced none.
  const RetainedLayer* previous(uint64_t id) const;
  // Forgets the layers the top level does not draw, directly or through other layers.
  void forgetUndrawn();
  void clear();

  std::size_t size() const { return layers_.size(); }

 private:
  std::vector<VlCommand> top_;
  std::unordered_map<uint64_t, RetainedLayer> layers_;
  std::unordered_map<uint64_t, RetainedLayer> replaced_;
  std::vector<uint64_t> scratch_;
};

}  // namespace engine
