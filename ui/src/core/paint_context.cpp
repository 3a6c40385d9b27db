#include "ui/core/paint_context.h"

#include <algorithm>
#include <cstring>

namespace ui {
namespace {

VlRect toVl(const Rect& r) {
  return {r.x, r.y, r.width, r.height};
}

VlRadii toVl(const Radii& r) {
  return {r.topLeft, r.topRight, r.bottomRight, r.bottomLeft};
}

}  // namespace

DrawCommand& PaintContext::push(DrawCommandKind kind) {
  DrawCommand& command = commands_->emplace_back();
  command = DrawCommand{};
  command.kind = kind;
  return command;
}

void PaintContext::save() {
  push(VL_SAVE);
}

void PaintContext::restore() {
  push(VL_RESTORE);
}

void PaintContext::clipRRect(const Rect& rect, const Radii& radii) {
  DrawCommand& c = push(VL_CLIP_RRECT);
  c.rect = toVl(rect);
  c.radii = toVl(radii);
}

void PaintContext::fillRRect(const Rect& rect, const Radii& radii, Color color) {
  DrawCommand& c = push(VL_FILL_RRECT);
  c.rect = toVl(rect);
  c.radii = toVl(radii);
  c.color = color;
}

void PaintContext::fillGradient(const Rect& rect, const Radii& radii, Color from, Offset start,
                                Color to, Offset end) {
  DrawCommand& c = push(VL_FILL_GRADIENT);
  c.rect = toVl(rect);
  c.radii = toVl(radii);
  c.color = from;
  c.color2 = to;
  c.x0 = start.x;
  c.y0 = start.y;
  c.x1 = end.x;
  c.y1 = end.y;
}

void PaintContext::strokeRRect(const Rect& rect, const Radii& radii, Color color, float width) {
  DrawCommand& c = push(VL_STROKE_RRECT);
  c.rect = toVl(rect);
  c.radii = toVl(radii);
  c.color = color;
  c.width = width;
}

void PaintContext::line(Offset from, Offset to, Color color, float width) {
  DrawCommand& c = push(VL_LINE);
  c.x0 = from.x;
  c.y0 = from.y;
  c.x1 = to.x;
  c.y1 = to.y;
  c.color = color;
  c.width = width;
}

void PaintContext::arc(const Rect& rect, float startAngle, float sweepAngle, Color color,
                       float width) {
  DrawCommand& c = push(VL_ARC);
  c.rect = toVl(rect);
  c.startAngle = startAngle;
  c.sweepAngle = sweepAngle;
  c.color = color;
  c.width = width;
}

void PaintContext::paragraph(std::uint64_t handle, Offset topLeft) {
  DrawCommand& c = push(VL_PARAGRAPH);
  c.paragraph = handle;
  c.x0 = topLeft.x;
  c.y0 = topLeft.y;
}

void PaintContext::beginLayer(std::string_view key, const Rect& bounds) {
  DrawCommand& c = push(VL_BEGIN_LAYER);
  c.rect = toVl(bounds);
  const std::size_t n = std::min(key.size(), sizeof(c.key) - 1);
  std::memcpy(c.key, key.data(), n);
  c.key[n] = '\0';
}

void PaintContext::endLayer() {
  push(VL_END_LAYER);
}

void PaintContext::drawLayer(std::uint64_t id, Offset by) {
  DrawCommand& c = push(VL_DRAW_LAYER);
  c.layer = id;
  c.x0 = by.x;
  c.y0 = by.y;
}

}  // namespace ui
