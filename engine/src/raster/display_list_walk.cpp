#include "engine/src/raster/display_list_walk.h"

#include <array>
#include <cstring>

#include "engine/src/frame/command_bounds.h"
#include "engine/src/frame/layer_store.h"

namespace engine {
namespace {

// Deeper nesting than this is drawn but no longer culled, and layers drawn deeper are skipped:
// no real tree gets near it, a list that does is broken.
constexpr int kMaxDepth = 64;

bool isDefinition(const VlCommand& command) {
  return command.kind == VL_BEGIN_LAYER && command.layer != 0;
}

class Walker {
 public:
  Walker(const WalkScope& scope, DisplayListTarget& target) : scope_(scope), target_(target) {}

  void play(std::span<const VlCommand> commands, bool topLevel) {
    const int savesAtStart = saves_;
    const int layersAtStart = layerDepth_;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const VlCommand& command = commands[i];
      // A definition draws nothing where it stands; VL_DRAW_LAYER draws it.
      if (topLevel && saves_ == savesAtStart && isDefinition(command)) {
        i = definitionEnd(commands, i);
        continue;
      }
      switch (command.kind) {
        case VL_SAVE:
          save();
          break;
        case VL_RESTORE:
          if (saves_ > savesAtStart)
            restore();
          break;
        case VL_TRANSLATE:
          target_.translate(command.x0, command.y0);
          if (depth_ < kMaxDepth) {
            offsets_[depth_].x += command.x0;
            offsets_[depth_].y += command.y0;
          }
          break;
        case VL_CLIP_RRECT:
          target_.clip(command.rect, command.radii);
          break;
        case VL_BEGIN_LAYER:
          beginLayer(command);
          break;
        case VL_END_LAYER:
          if (layerDepth_ == layersAtStart)
            break;
          if (layerDepth_ == capturedDepth_)
            capturedDepth_ = -1;
          --layerDepth_;
          if (saves_ > savesAtStart)
            restore();
          break;
        case VL_DRAW_LAYER:
          drawLayer(command);
          break;
        default:
          if (isDrawingCommand(command.kind) && (scope_.layerKey.empty() || capturedDepth_ >= 0) &&
              visible(command))
            target_.draw(command);
          break;
      }
    }
    while (saves_ > savesAtStart)
      restore();
    layerDepth_ = layersAtStart;
    if (capturedDepth_ > layerDepth_)
      capturedDepth_ = -1;
  }

  std::optional<DeviceRect> bounds() const { return bounds_; }

 private:
  struct Offset {
    double x = 0;
    double y = 0;
  };

  static std::size_t definitionEnd(std::span<const VlCommand> commands, std::size_t begin) {
    int nested = 0;
    for (std::size_t i = begin + 1; i < commands.size(); ++i) {
      if (commands[i].kind == VL_BEGIN_LAYER) {
        ++nested;
      } else if (commands[i].kind == VL_END_LAYER) {
        if (nested == 0)
          return i;
        --nested;
      }
    }
    return commands.size();
  }

  void save() {
    target_.save();
    ++saves_;
    if (depth_ + 1 < kMaxDepth)
      offsets_[depth_ + 1] = offsets_[depth_];
    ++depth_;
  }

  void restore() {
    target_.restore();
    --saves_;
    --depth_;
  }

  void beginLayer(const VlCommand& command) {
    save();
    ++layerDepth_;
    if (!scope_.layerKey.empty() && !captured_ &&
        scope_.layerKey == std::string_view(command.key, strnlen(command.key, VL_LAYER_KEY_MAX))) {
      captured_ = true;
      capturedDepth_ = layerDepth_;
      if (command.rect.width > 0 && command.rect.height > 0)
        bounds_ = target_.deviceBounds(command.rect);
      else
        bounds_ = DeviceRect{};  // the whole target; the caller knows its size
    }
  }

  void drawLayer(const VlCommand& command) {
    if (scope_.layers == nullptr || chainLength_ >= kMaxDepth)
      return;
    const RetainedLayer* layer = scope_.layers->find(command.layer);
    if (layer == nullptr)
      return;
    // A layer that draws itself, directly or not, is drawn once.
    for (int i = 0; i < chainLength_; ++i) {
      if (chain_[i] == command.layer)
        return;
    }
    chain_[chainLength_++] = command.layer;
    save();
    target_.translate(command.x0, command.y0);
    if (depth_ < kMaxDepth) {
      offsets_[depth_].x += command.x0;
      offsets_[depth_].y += command.y0;
    }
    play(layer->commands, false);
    restore();
    --chainLength_;
  }

  bool visible(const VlCommand& command) const {
    if (scope_.cull.empty() || depth_ >= kMaxDepth)
      return true;
    const std::optional<VlRect> local = commandBounds(command, scope_.paragraphs);
    if (!local)
      return false;
    const DeviceRect device =
        deviceRectFor(*local, offsets_[depth_].x, offsets_[depth_].y, scope_.scale);
    for (const DeviceRect& rect : scope_.cull) {
      if (intersects(device, rect))
        return true;
    }
    return false;
  }

  const WalkScope& scope_;
  DisplayListTarget& target_;
  int saves_ = 0;  // open saves and layers; a stray restore must not unwind the caller's state
  int layerDepth_ = 0;
  int capturedDepth_ = -1;  // depth of the layer being captured, -1 outside it
  bool captured_ = false;
  std::optional<DeviceRect> bounds_;
  int depth_ = 0;  // index of the current translation in offsets_
  std::array<Offset, kMaxDepth> offsets_{};
  std::array<uint64_t, kMaxDepth> chain_{};
  int chainLength_ = 0;
};

}  // namespace

std::optional<DeviceRect> walkDisplayList(std::span<const VlCommand> commands,
                                          const WalkScope& scope, DisplayListTarget& target) {
  Walker walker(scope, target);
  walker.play(commands, true);
  return walker.bounds();
}

std::optional<DeviceRect> walkDisplayList(std::span<const VlCommand> commands,
                                          std::string_view layerKey, DisplayListTarget& target) {
  WalkScope scope;
  scope.layerKey = layerKey;
  return walkDisplayList(commands, scope, target);
}

}  // namespace engine
