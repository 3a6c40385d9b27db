#include "engine/src/geometry/shape_geometry.h"

namespace engine {

template <std::floating_point T>
bool flatCovers(const Affine<T>& m, const VlRect& rect, const Corners<T>& corners, float inset,
                const Box<T>& area) {
  if (!m.scalesAndMoves())
    return false;
  // A pixel more either way than the area, where anti-aliasing reaches.
  constexpr T kReach = 2;
  const T left = area.left - kReach;
  const T top = area.top - kReach;
  const T right = area.right + kReach;
  const T bottom = area.bottom + kReach;
  const Point<T> a = m.apply(rect.x, rect.y);
  const Point<T> b = m.apply(rect.x + rect.width, rect.y + rect.height);
  const T radius = corners.largest();
  const T edgeX = inset * m.xx;
  const T edgeY = inset * m.yy;
  const T cornerX = radius * m.xx + edgeX;
  const T cornerY = radius * m.yy + edgeY;
  // Between the corners across, or between them down.
  const bool across = left >= a.x + edgeX && right <= b.x - edgeX && top >= a.y + cornerY &&
                      bottom <= b.y - cornerY;
  const bool down = left >= a.x + cornerX && right <= b.x - cornerX && top >= a.y + edgeY &&
                    bottom <= b.y - edgeY;
  return across || down;
}

// Cairo works in double, Direct2D in float.
template bool flatCovers<double>(const Affine<double>&, const VlRect&, const Corners<double>&,
                                 float, const Box<double>&);
template bool flatCovers<float>(const Affine<float>&, const VlRect&, const Corners<float>&, float,
                                const Box<float>&);

}  // namespace engine
