#pragma once

#include <cstdint>
#include <vector>

#include "engine/app_abi.h"

namespace engine::testing {

inline VlCommand command(VlCommandKind kind) {
  VlCommand c{};
  c.kind = kind;
  return c;
}

inline VlCommand fill(VlRect rect, uint32_t color = 0xFF000000u) {
  VlCommand c = command(VL_FILL_RRECT);
  c.rect = rect;
  c.color = color;
  return c;
}

inline VlCommand translate(float x, float y) {
  VlCommand c = command(VL_TRANSLATE);
  c.x0 = x;
  c.y0 = y;
  return c;
}

inline VlCommand clip(VlRect rect) {
  VlCommand c = command(VL_CLIP_RRECT);
  c.rect = rect;
  return c;
}

inline VlCommand draw(uint64_t layer, float x = 0, float y = 0) {
  VlCommand c = command(VL_DRAW_LAYER);
  c.layer = layer;
  c.x0 = x;
  c.y0 = y;
  return c;
}

// A definition of `layer` at `version` holding `content`, appended to `list`.
inline void define(std::vector<VlCommand>& list, uint64_t layer, uint64_t version,
                   const std::vector<VlCommand>& content) {
  VlCommand begin = command(VL_BEGIN_LAYER);
  begin.layer = layer;
  begin.version = version;
  list.push_back(begin);
  list.insert(list.end(), content.begin(), content.end());
  list.push_back(command(VL_END_LAYER));
}

}  // namespace engine::testing
