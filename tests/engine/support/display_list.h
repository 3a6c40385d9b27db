#pragma once

// One builder per display-list command, for every test and benchmark that feeds a rasteriser or
// the layer store:
//
//   std::vector<VlCommand> list = {fill({0, 0, 40, 20}, kBlack), translate(10, 0),
//                                  line(0, 5, 40, 5, 1, kBlack), draw(kChart, 4, 8)};
//   define(list, kChart, 2, {fill({0, 0, 8, 8})});

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/app_abi.h"

namespace engine::testing {

inline VlCommand simple(VlCommandKind kind) {
  VlCommand command{};
  command.kind = kind;
  return command;
}

inline VlCommand shape(VlCommandKind kind, VlRect rect, uint32_t color, VlRadii radii = {},
                       float width = 0) {
  VlCommand command = simple(kind);
  command.rect = rect;
  command.color = color;
  command.radii = radii;
  command.width = width;
  return command;
}

inline VlCommand fill(VlRect rect, uint32_t color = 0xFF000000u, VlRadii radii = {}) {
  return shape(VL_FILL_RRECT, rect, color, radii);
}

inline VlCommand clip(VlRect rect, VlRadii radii = {}) {
  return shape(VL_CLIP_RRECT, rect, 0, radii);
}

inline VlCommand gradient(VlRect rect, VlRadii radii, uint32_t from, uint32_t to, float x0,
                          float y0, float x1, float y1) {
  VlCommand command = shape(VL_FILL_GRADIENT, rect, from, radii);
  command.color2 = to;
  command.x0 = x0;
  command.y0 = y0;
  command.x1 = x1;
  command.y1 = y1;
  return command;
}

inline VlCommand line(float x0, float y0, float x1, float y1, float width, uint32_t color) {
  VlCommand command = simple(VL_LINE);
  command.x0 = x0;
  command.y0 = y0;
  command.x1 = x1;
  command.y1 = y1;
  command.width = width;
  command.color = color;
  return command;
}

inline VlCommand arc(VlRect rect, float start, float sweep, float width, uint32_t color) {
  VlCommand command = shape(VL_ARC, rect, color, {}, width);
  command.startAngle = start;
  command.sweepAngle = sweep;
  return command;
}

inline VlCommand translate(float x, float y) {
  VlCommand command = simple(VL_TRANSLATE);
  command.x0 = x;
  command.y0 = y;
  return command;
}

inline VlCommand paragraph(uint64_t handle, float x, float y) {
  VlCommand command = simple(VL_PARAGRAPH);
  command.paragraph = handle;
  command.x0 = x;
  command.y0 = y;
  return command;
}

// A keyed layer, as captures find it; closed by simple(VL_END_LAYER).
inline VlCommand layer(const char* key, VlRect bounds = {}) {
  VlCommand command = simple(VL_BEGIN_LAYER);
  std::strncpy(command.key, key, VL_LAYER_KEY_MAX - 1);
  command.rect = bounds;
  return command;
}

// The start of retained layer `id`'s definition at `version`; closed by simple(VL_END_LAYER).
inline VlCommand define(uint64_t id, uint64_t version) {
  VlCommand command = simple(VL_BEGIN_LAYER);
  command.layer = id;
  command.version = version;
  return command;
}

// A definition of `id` at `version` holding `content`, appended to `list`.
inline void define(std::vector<VlCommand>& list, uint64_t id, uint64_t version,
                   const std::vector<VlCommand>& content) {
  list.push_back(define(id, version));
  list.insert(list.end(), content.begin(), content.end());
  list.push_back(simple(VL_END_LAYER));
}

inline VlCommand draw(uint64_t id, float x = 0, float y = 0) {
  VlCommand command = simple(VL_DRAW_LAYER);
  command.layer = id;
  command.x0 = x;
  command.y0 = y;
  return command;
}

}  // namespace engine::testing
