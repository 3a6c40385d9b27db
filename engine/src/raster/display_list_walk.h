#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/app_abi.h"
#include "engine/src/geometry/device_rect.h"

namespace engine {

class LayerStore;
class ParagraphCache;

// What a rasteriser does for each display-list command. Every backend walks the list the same
// way (saves counted, layers nested, one layer captured by key); keeping that walk in one place
// keeps the platforms from drifting apart in the cases a golden image rarely shows.
class DisplayListTarget {
 public:
  virtual ~DisplayListTarget() = default;

  virtual void save() = 0;
  // Only ever called to match an earlier save().
  virtual void restore() = 0;
  virtual void translate(float x, float y) = 0;
  virtual void clip(const VlRect& rect, const VlRadii& radii) = 0;
  // A drawing command (fill, gradient, stroke, line, arc, paragraph).
  virtual void draw(const VlCommand& command) = 0;
  // `rect` under the current transform, in whole device pixels.
  virtual DeviceRect deviceBounds(const VlRect& rect) = 0;
};

// What a walk plays besides the list itself.
struct WalkScope {
  // Resolves VL_DRAW_LAYER; without it those commands draw nothing.
  const LayerStore* layers = nullptr;
  // Captures one layer, as below.
  std::string_view layerKey;
  // When not empty, only drawing commands whose bounds may reach one of these device rectangles
  // get to draw(); the bounds of paragraphs come from `paragraphs`.
  std::span<const DeviceRect> cull;
  const ParagraphCache* paragraphs = nullptr;
  double scale = 1;
};

// How much of a frame a rasteriser paints.
struct RasterScope {
  // Resolves VL_DRAW_LAYER.
  const LayerStore* layers = nullptr;
  // Paints only this layer's content, as walkDisplayList below.
  std::string_view layerKey;
  // When not empty, the device rectangles to paint; the rest of the target keeps its pixels,
  // and each painted pixel ends exactly as a paint of the whole target would leave it.
  std::span<const DeviceRect> damage;
};

// Plays `commands` on `target` as the scope says: retained layers drawn where VL_DRAW_LAYER
// stands (translated, each save balanced, a layer drawing itself drawn once), drawing commands
// outside the cull rectangles skipped. Otherwise as the overload below.
std::optional<DeviceRect> walkDisplayList(std::span<const VlCommand> commands,
                                          const WalkScope& scope, DisplayListTarget& target);

// Plays `commands` on `target`, leaving every save it made restored. With a `layerKey`, only the
// drawing commands inside the first layer of that key reach draw() while saves, restores,
// translations and clips still apply everywhere, and the result is that layer's bounds (empty
// when the layer has no bounds of its own: the whole target); nullopt when there is no such
// layer or no key.
std::optional<DeviceRect> walkDisplayList(std::span<const VlCommand> commands,
                                          std::string_view layerKey, DisplayListTarget& target);

}  // namespace engine
