#pragma once

#include <optional>

#include "engine/app_abi.h"
#include "engine/src/geometry/device_rect.h"

namespace engine {

class ParagraphCache;

// Fills, gradients, strokes, lines, arcs and paragraphs: the commands that put pixels down.
bool isDrawingCommand(uint32_t kind);

// The logical rectangle a drawing command may touch in its own coordinates, anti-aliasing and
// pixel snapping included; nullopt for commands that draw nothing themselves.
std::optional<VlRect> commandBounds(const VlCommand& command, const ParagraphCache* paragraphs);

// `rect` moved by (dx, dy) and scaled to whole device pixels, grown to cover every pixel it
// touches.
DeviceRect deviceRectFor(const VlRect& rect, double dx, double dy, double scale);

bool intersects(const DeviceRect& a, const DeviceRect& b);
DeviceRect unite(const DeviceRect& a, const DeviceRect& b);
DeviceRect intersection(const DeviceRect& a, const DeviceRect& b);
inline bool isEmpty(const DeviceRect& r) {
  return r.width <= 0 || r.height <= 0;
}

}  // namespace engine
