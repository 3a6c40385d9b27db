#include "engine/src/present/presenter_linux.h"

namespace engine {

void damageRects(const FrameDamage& damage, int width, int height, std::vector<SDL_Rect>& rects) {
  rects.clear();
  if (damage.full) {
    rects.push_back(SDL_Rect{0, 0, width, height});
    return;
  }
  for (const DeviceRect& rect : damage.rects) {
    const DeviceRect on = clippedTo(rect, width, height);
    if (on.width > 0 && on.height > 0)
      rects.push_back(SDL_Rect{on.x, on.y, on.width, on.height});
  }
}

}  // namespace engine
