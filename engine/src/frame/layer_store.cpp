#include "engine/src/frame/layer_store.h"

namespace engine {
namespace {

// Deeper chains of layers drawing layers are not followed; the walk does not draw them either.
constexpr int kMaxDepth = 64;

void collectDrawn(std::span<const VlCommand> commands, std::vector<uint64_t>& out) {
  out.clear();
  for (const VlCommand& command : commands) {
    if (command.kind == VL_DRAW_LAYER && command.layer != 0)
      out.push_back(command.layer);
  }
}

}  // namespace

void LayerStore::accept(std::span<const VlCommand> submitted) {
  top_.clear();
  int open = 0;  // saves and layers open at this point of the top level
  for (std::size_t i = 0; i < submitted.size(); ++i) {
    const VlCommand& command = submitted[i];
    if (open == 0 && command.kind == VL_BEGIN_LAYER && command.layer != 0) {
      std::size_t end = i + 1;
      for (int nested = 0; end < submitted.size(); ++end) {
        if (submitted[end].kind == VL_BEGIN_LAYER) {
          ++nested;
        } else if (submitted[end].kind == VL_END_LAYER) {
          if (nested == 0)
            break;
          --nested;
        }
      }
      const std::size_t stop = end < submitted.size() ? end + 1 : end;
      Slot& slot = layers_[command.layer];
      if (slot.layer.commands.empty() || slot.layer.version != command.version) {
        slot.layer.version = command.version;
        slot.layer.commands.assign(submitted.begin() + static_cast<std::ptrdiff_t>(i),
                                   submitted.begin() + static_cast<std::ptrdiff_t>(stop));
        // An unclosed definition runs to the end of the list; closed here so it stays one layer.
        if (end == submitted.size()) {
          VlCommand close{};
          close.kind = VL_END_LAYER;
          slot.layer.commands.push_back(close);
        }
        collectDrawn(slot.layer.commands, slot.drawn);
      }
      i = end;
      continue;
    }
    switch (command.kind) {
      case VL_SAVE:
      case VL_BEGIN_LAYER:
        ++open;
        break;
      case VL_RESTORE:
      case VL_END_LAYER:
        if (open > 0)
          --open;
        break;
      default:
        break;
    }
    top_.push_back(command);
  }
  collectDrawn(top_, topDrawn_);
}

const RetainedLayer* LayerStore::find(uint64_t id) const {
  const auto found = layers_.find(id);
  return found == layers_.end() ? nullptr : &found->second.layer;
}

void LayerStore::mark(uint64_t id, int depth) {
  if (depth >= kMaxDepth)
    return;
  const auto found = layers_.find(id);
  if (found == layers_.end() || found->second.reached == sweep_)
    return;
  found->second.reached = sweep_;
  for (uint64_t child : found->second.drawn)
    mark(child, depth + 1);
}

void LayerStore::forgetUndrawn() {
  ++sweep_;
  for (uint64_t id : topDrawn_)
    mark(id, 0);
  std::erase_if(layers_, [this](const auto& entry) { return entry.second.reached != sweep_; });
}

void LayerStore::clear() {
  top_.clear();
  topDrawn_.clear();
  layers_.clear();
}

}  // namespace engine
