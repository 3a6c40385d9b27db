#include "engine/src/present/presenter_linux.h"

#include <algorithm>

namespace engine {

void damageRects(const FrameDamage& damage, int width, int height, std::vector<SDL_Rect>& rects) {
  rects.clear();
  if (damage.full) {
    rects.push_back(SDL_Rect{0, 0, width, height});
    return;
  }
  for (const DeviceRect& rect : damage.rects) {
    // Commands may reach past the window's edges; the target has no pixels there.
    const int left = std::clamp(rect.x, 0, width);
    const int top = std::clamp(rect.y, 0, height);
    const int right = std::clamp(rect.x + rect.width, left, width);
    const int bottom = std::clamp(rect.y + rect.height, top, height);
    if (right > left && bottom > top)
      rects.push_back(SDL_Rect{left, top, right - left, bottom - top});
  }
}

}  // namespace engine
