#pragma once

// Implements: every drawing command (rounded fills, gradients, strokes, lines, arcs, Pango
//   paragraphs), rounded clips, retained layers and layer capture through the shared walk, and
//   damage painted one exact device rectangle at a time; square fills on whole pixels and
//   snapped lines are filled as device boxes. Shapes are fitted by shape_geometry.h.
// Lacks: bitmaps of laid-out paragraphs (glyphs are drawn anew on every paint) and batching of
//   same-coloured shapes; Cairo's own per-call cost is low enough without them.

#include <cairo.h>

#include <optional>
#include <span>
#include <string_view>

#include "engine/app_abi.h"
#include "engine/src/geometry/device_rect.h"
#include "engine/src/raster/display_list_walk.h"

namespace engine {

class ParagraphCache;

// Paints display lists with Cairo: logical pixels scaled to device pixels, anti-aliased
// shapes, axis-aligned lines snapped to whole device pixels, paragraphs shaped by Pango.
class CairoRasterizer {
 public:
  explicit CairoRasterizer(const ParagraphCache& paragraphs) : paragraphs_(paragraphs) {}

  // Paints on `cairo` over what it holds; its user space must be device pixels. With a
  // `layerKey`, only the commands inside the first layer of that key draw (the rest still move,
  // clip and nest), and the result is that layer's bounds on the target; nullopt when there is
  // no such layer.
  std::optional<DeviceRect> paint(cairo_t* cairo, std::span<const VlCommand> commands, double scale,
                                  std::string_view layerKey = {}) const;
  // Paints a frame as `scope` says, with retained layers resolved through its store, from a
  // target cleared to transparent black: the whole target, or with damage only those device
  // rectangles, each cleared first, and only the commands that may reach one are played.
  std::optional<DeviceRect> paint(cairo_t* cairo, std::span<const VlCommand> commands, double scale,
                                  const RasterScope& scope) const;

 private:
  // Plays the walk on `cairo` scaled to logical pixels, in a save the caller made.
  std::optional<DeviceRect> play(cairo_t* cairo, std::span<const VlCommand> commands, double scale,
                                 const WalkScope& walk) const;

  const ParagraphCache& paragraphs_;
};

}  // namespace engine
