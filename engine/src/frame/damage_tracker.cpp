#include "engine/src/frame/damage_tracker.h"

#include <algorithm>
#include <cstring>

#include "engine/src/frame/command_bounds.h"
#include "engine/src/frame/layer_store.h"

namespace engine {
namespace {

constexpr int kMaxDepth = 64;

uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 31);
}

uint64_t mixDouble(uint64_t h, double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return mix(h, bits);
}

uint64_t contentHash(const VlCommand& command) {
  uint64_t words[sizeof(VlCommand) / sizeof(uint64_t)];
  static_assert(sizeof(VlCommand) % sizeof(uint64_t) == 0);
  std::memcpy(words, &command, sizeof words);
  uint64_t h = 0xCBF29CE484222325ull;
  for (uint64_t word : words)
    h = mix(h, word);
  return h;
}

VlRect intersected(const VlRect& a, const VlRect& b) {
  const float left = std::max(a.x, b.x);
  const float top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

long long area(const DeviceRect& r) {
  return static_cast<long long>(r.width) * r.height;
}

}  // namespace

void DamageTracker::analyse(std::span<const VlCommand> commands, Analysis& out) const {
  out.items.clear();
  out.children.clear();
  struct State {
    double tx = 0;
    double ty = 0;
    bool clipped = false;
    VlRect clip{};
    uint64_t clipHash = 0;
  };
  std::array<State, kMaxDepth> stack{};
  int depth = 0;
  int overflow = 0;  // saves past the stack's depth, undone first
  uint64_t previous = 0;
  for (const VlCommand& command : commands) {
    State& state = stack[depth];
    switch (command.kind) {
      case VL_SAVE:
      case VL_BEGIN_LAYER:
        if (depth + 1 < kMaxDepth) {
          stack[depth + 1] = state;
          ++depth;
        } else {
          ++overflow;
        }
        break;
      case VL_RESTORE:
      case VL_END_LAYER:
        if (overflow > 0)
          --overflow;
        else if (depth > 0)
          --depth;
        break;
      case VL_TRANSLATE:
        state.tx += command.x0;
        state.ty += command.y0;
        break;
      case VL_CLIP_RRECT: {
        const VlRect rect{static_cast<float>(command.rect.x + state.tx),
                          static_cast<float>(command.rect.y + state.ty), command.rect.width,
                          command.rect.height};
        state.clip = state.clipped ? intersected(state.clip, rect) : rect;
        state.clipped = true;
        state.clipHash =
            mixDouble(mixDouble(mix(state.clipHash, contentHash(command)), state.tx), state.ty);
        break;
      }
      case VL_DRAW_LAYER: {
        const uint64_t raw = contentHash(command);
        ChildRef child;
        child.layer = command.layer;
        child.dx = state.tx + command.x0;
        child.dy = state.ty + command.y0;
        child.clipped = state.clipped;
        child.clip = state.clip;
        child.clipHash = state.clipHash;
        out.children.push_back(child);
        Item item;
        item.hash =
            mix(mixDouble(mixDouble(mix(raw, state.clipHash), state.tx), state.ty), previous);
        item.layer = command.layer;
        out.items.push_back(item);
        previous = raw;
        break;
      }
      default: {
        if (!isDrawingCommand(command.kind))
          break;
        const std::optional<VlRect> local = commandBounds(command, &paragraphs_);
        if (!local)
          break;
        VlRect box{static_cast<float>(local->x + state.tx), static_cast<float>(local->y + state.ty),
                   local->width, local->height};
        if (state.clipped)
          box = intersected(box, state.clip);
        const uint64_t raw = contentHash(command);
        Item item;
        item.hash =
            mix(mixDouble(mixDouble(mix(raw, state.clipHash), state.tx), state.ty), previous);
        item.bounds = box;
        out.items.push_back(item);
        previous = raw;
        break;
      }
    }
  }
}

const DamageTracker::Analysis* DamageTracker::analysisFor(uint64_t id, const LayerStore& layers) {
  const RetainedLayer* layer = layers.find(id);
  if (layer == nullptr)
    return nullptr;
  Analysis& analysis = analyses_[id];
  if (analysis.seen == 0 || analysis.version != layer->version) {
    analyse(layer->commands, analysis);
    analysis.version = layer->version;
  }
  analysis.seen = frame_;
  return &analysis;
}

void DamageTracker::place(const Analysis& analysis, const Placement& placement,
                          std::vector<DeviceItem>& out) const {
  out.clear();
  for (const Item& item : analysis.items) {
    DeviceItem placed;
    placed.hash = item.hash;
    placed.layer = item.layer;
    if (item.layer == 0) {
      placed.bounds = deviceRectFor(item.bounds, placement.dx, placement.dy, scale_);
      if (placement.clipped)
        placed.bounds = intersection(placed.bounds, placement.clip);
    }
    out.push_back(placed);
  }
}

void DamageTracker::diff(const std::vector<DeviceItem>& before,
                         const std::vector<DeviceItem>& now) {
  // Equal hashes pair off, as many times as each occurs; the rest changed.
  const auto order = [](const std::vector<DeviceItem>& items, std::vector<uint32_t>& out) {
    out.resize(items.size());
    for (uint32_t i = 0; i < out.size(); ++i)
      out[i] = i;
    std::sort(out.begin(), out.end(),
              [&items](uint32_t a, uint32_t b) { return items[a].hash < items[b].hash; });
  };
  order(before, scratchBefore_);
  order(now, scratchNow_);
  scratchRects_.clear();
  DeviceRect region{};
  const auto changed = [this, &region](const DeviceItem& item) {
    if (item.layer != 0) {
      reordered_.push_back(item.layer);
    } else if (!isEmpty(item.bounds)) {
      scratchRects_.push_back(item.bounds);
      region = unite(region, item.bounds);
    }
  };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < scratchBefore_.size() || j < scratchNow_.size()) {
    if (j == scratchNow_.size() ||
        (i < scratchBefore_.size() && before[scratchBefore_[i]].hash < now[scratchNow_[j]].hash)) {
      changed(before[scratchBefore_[i++]]);
    } else if (i == scratchBefore_.size() ||
               now[scratchNow_[j]].hash < before[scratchBefore_[i]].hash) {
      changed(now[scratchNow_[j++]]);
    } else {
      ++i;
      ++j;
    }
  }
  // Many changes in one layer (a graph whose every mark moves, a list filled anew) are damaged
  // as the region around them: merging each rectangle with all the others costs far more than
  // painting what lies between them.
  if (scratchRects_.size() > kMaxRects && scratchRects_.size() < kMaxChanges) {
    addDamage(region);
    return;
  }
  for (const DeviceRect& rect : scratchRects_)
    addDamage(rect);
}

void DamageTracker::visit(const LayerStore& layers, uint64_t key, uint64_t version,
                          const Analysis& analysis, const Placement& placement, bool forced,
                          int depth) {
  Instance& instance = instances_[key];
  const bool drawnBefore = instance.seen != 0 && instance.seen + 1 == frame_;
  const bool samePlace = drawnBefore && instance.dx == placement.dx &&
                         instance.dy == placement.dy && instance.clipped == placement.clipped &&
                         instance.clip == placement.clip && instance.clipHash == placement.clipHash;
  if (!samePlace || forced || instance.version != version) {
    place(analysis, placement, scratchItems_);
    if (!damage_.full) {
      if (samePlace && !forced) {
        diff(instance.items, scratchItems_);
      } else {
        if (drawnBefore) {
          for (const DeviceItem& item : instance.items)
            addDamage(item.bounds);
        }
        for (const DeviceItem& item : scratchItems_)
          addDamage(item.bounds);
      }
    }
    instance.items.swap(scratchItems_);
    instance.version = version;
    instance.dx = placement.dx;
    instance.dy = placement.dy;
    instance.clipped = placement.clipped;
    instance.clip = placement.clip;
    instance.clipHash = placement.clipHash;
  }
  instance.seen = frame_;

  if (depth >= kMaxDepth)
    return;
  for (const ChildRef& child : analysis.children) {
    // A layer that draws itself, directly or not, is drawn once, as the walk does.
    if (std::find(chain_.begin(), chain_.begin() + chainLength_, child.layer) !=
        chain_.begin() + chainLength_)
      continue;
    const Analysis* childAnalysis = analysisFor(child.layer, layers);
    if (childAnalysis == nullptr)
      continue;
    Placement childPlacement;
    childPlacement.dx = placement.dx + child.dx;
    childPlacement.dy = placement.dy + child.dy;
    childPlacement.clipped = placement.clipped || child.clipped;
    if (child.clipped) {
      const DeviceRect clip = deviceRectFor(child.clip, placement.dx, placement.dy, scale_);
      childPlacement.clip = placement.clipped ? intersection(placement.clip, clip) : clip;
    } else {
      childPlacement.clip = placement.clip;
    }
    childPlacement.clipHash = mix(placement.clipHash, child.clipHash);
    // The same layer drawn twice in a frame is two places on the target.
    uint64_t childKey = child.layer;
    for (uint64_t n = 1;; ++n) {
      const auto found = instances_.find(childKey);
      if (found == instances_.end() || found->second.seen != frame_)
        break;
      childKey = mix(child.layer, n);
    }
    const bool childForced =
        std::find(reordered_.begin(), reordered_.end(), child.layer) != reordered_.end();
    chain_[chainLength_++] = child.layer;
    visit(layers, childKey, childAnalysis->version, *childAnalysis, childPlacement, childForced,
          depth + 1);
    --chainLength_;
  }
}

const FrameDamage& DamageTracker::update(const LayerStore& layers, double scale) {
  ++frame_;
  damage_.rects.clear();
  damage_.full = !valid_ || scale != scale_;
  // Bounds on the target were taken at the old scale.
  if (scale != scale_)
    instances_.clear();
  scale_ = scale;
  reordered_.clear();
  chainLength_ = 0;

  // The top level is sent whole every frame; its version is the frame's.
  analyse(layers.topLevel(), top_);
  // Key 0 is never a layer id.
  visit(layers, 0, frame_, top_, Placement{}, false, 0);

  for (auto it = instances_.begin(); it != instances_.end();) {
    if (it->second.seen == frame_) {
      ++it;
      continue;
    }
    if (!damage_.full && it->second.seen + 1 == frame_) {
      for (const DeviceItem& item : it->second.items)
        addDamage(item.bounds);
    }
    it = instances_.erase(it);
  }
  std::erase_if(analyses_, [this](const auto& entry) { return entry.second.seen != frame_; });

  valid_ = true;
  if (!damage_.full)
    mergeDamage();
  if (damage_.full)
    damage_.rects.clear();
  return damage_;
}

void DamageTracker::addDamage(const DeviceRect& rect) {
  if (damage_.full || isEmpty(rect))
    return;
  if (damage_.rects.size() >= kMaxChanges) {
    damage_.full = true;
    return;
  }
  damage_.rects.push_back(rect);
}

void DamageTracker::mergeDamage() {
  std::vector<DeviceRect>& rects = damage_.rects;
  // Overlapping rectangles become one: painting a pixel twice is wasted, and presenting
  // overlapping regions may be refused.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        if (intersects(rects[i], rects[j])) {
          rects[i] = unite(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
      }
    }
  }
  // Then the pair whose union adds the least area, until few enough remain; a union may now
  // overlap others, which the next round takes in.
  while (rects.size() > kMaxRects) {
    std::size_t bestI = 0;
    std::size_t bestJ = 1;
    long long bestGrowth = -1;
    for (std::size_t i = 0; i < rects.size(); ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const long long growth = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
        if (bestGrowth < 0 || growth < bestGrowth) {
          bestGrowth = growth;
          bestI = i;
          bestJ = j;
        }
      }
    }
    rects[bestI] = unite(rects[bestI], rects[bestJ]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
    for (std::size_t j = 0; j < rects.size(); ++j) {
      if (j != bestI && intersects(rects[bestI], rects[j])) {
        rects[bestI] = unite(rects[bestI], rects[j]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        if (j < bestI)
          --bestI;
        j = static_cast<std::size_t>(-1);  // the union grew: look at every other again
      }
    }
  }
}

}  // namespace engine
