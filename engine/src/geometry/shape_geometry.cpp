#include "engine/src/geometry/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

UnitColor unpackColor(uint32_t argb) {
  return UnitColor{((argb >> 16) & 0xFFu) / 255.0, ((argb >> 8) & 0xFFu) / 255.0,
                   (argb & 0xFFu) / 255.0, ((argb >> 24) & 0xFFu) / 255.0};
}

template <std::floating_point T>
T Corners<T>::largest() const {
  return std::max({tl, tr, br, bl});
}

template <std::floating_point T>
Corners<T> fittedCorners(const VlRect& rect, const VlRadii& radii) {
  const Corners<T> c{std::max(0.0f, radii.tl), std::max(0.0f, radii.tr), std::max(0.0f, radii.br),
                     std::max(0.0f, radii.bl)};
  const T width = rect.width;
  const T height = rect.height;
  T fit = 1;
  for (const auto& [sum, side] : {std::pair{c.tl + c.tr, width}, std::pair{c.bl + c.br, width},
                                  std::pair{c.tl + c.bl, height}, std::pair{c.tr + c.br, height}}) {
    if (sum > side && sum > 0)
      fit = std::min(fit, side / sum);
  }
  return {c.tl * fit, c.tr * fit, c.br * fit, c.bl * fit};
}

template <std::floating_point T>
Box<T> deviceBox(const Affine<T>& m, const VlRect& rect) {
  const Point<T> a = m.apply(rect.x, rect.y);
  const Point<T> b = m.apply(rect.x + rect.width, rect.y + rect.height);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

template <std::floating_point T>
DeviceRect devicePixels(const Affine<T>& m, const VlRect& rect) {
  const Box<T> box = deviceBox(m, rect);
  const int left = static_cast<int>(std::floor(box.left));
  const int top = static_cast<int>(std::floor(box.top));
  return DeviceRect{left, top, static_cast<int>(std::ceil(box.right)) - left,
                    static_cast<int>(std::ceil(box.bottom)) - top};
}

template <std::floating_point T>
T lineDeviceWidth(float width, T scale) {
  return std::max(T{1}, std::round(width * scale));
}

template <std::floating_point T>
T snappedCentre(T position, T width) {
  return static_cast<int>(width) % 2 == 1 ? std::floor(position) + T{0.5} : std::round(position);
}

template <std::floating_point T>
Box<T> SnappedLine<T>::box() const {
  const T half = width / 2;
  if (horizontal)
    return {std::min(from.x, to.x), from.y - half, std::max(from.x, to.x), from.y + half};
  return {from.x - half, std::min(from.y, to.y), from.x + half, std::max(from.y, to.y)};
}

template <std::floating_point T>
std::optional<SnappedLine<T>> snappedLine(const VlCommand& command, const Affine<T>& m, T scale) {
  const bool horizontal = command.y0 == command.y1;
  const bool vertical = command.x0 == command.x1;
  if (horizontal == vertical)
    return std::nullopt;
  SnappedLine<T> line{m.apply(command.x0, command.y0), m.apply(command.x1, command.y1),
                      lineDeviceWidth(command.width, scale), horizontal};
  if (horizontal) {
    line.from.y = line.to.y = snappedCentre(line.from.y, line.width);
    line.from.x = std::round(line.from.x);
    line.to.x = std::round(line.to.x);
  } else {
    line.from.x = line.to.x = snappedCentre(line.from.x, line.width);
    line.from.y = std::round(line.from.y);
    line.to.y = std::round(line.to.y);
  }
  return line;
}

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

template <std::floating_point T>
ShapeGeometry<T> shapeGeometry(const VlCommand& command, const Affine<T>& m, T scale,
                               const std::optional<Box<T>>& area) {
  ShapeGeometry<T> shape;
  switch (command.kind) {
    case VL_FILL_RRECT:
    case VL_STROKE_RRECT:
      shape.corners = fittedCorners<T>(command.rect, command.radii);
      // A stroke's inner edge lies half its width inside the rectangle; the whole width keeps
      // its anti-aliasing clear as well.
      if (area)
        shape.flat = flatCovers(m, command.rect, shape.corners,
                                command.kind == VL_STROKE_RRECT ? command.width : 0.0f, *area);
      break;
    case VL_FILL_GRADIENT:
      shape.corners = fittedCorners<T>(command.rect, command.radii);
      break;
    case VL_LINE:
      shape.line = snappedLine(command, m, scale);
      break;
    default:
      break;
  }
  return shape;
}

#define VELISTO_SHAPE_GEOMETRY(T)                                                               \
  template struct Corners<T>;                                                                   \
  template struct SnappedLine<T>;                                                               \
  template Corners<T> fittedCorners<T>(const VlRect&, const VlRadii&);                          \
  template Box<T> deviceBox<T>(const Affine<T>&, const VlRect&);                                \
  template DeviceRect devicePixels<T>(const Affine<T>&, const VlRect&);                         \
  template T lineDeviceWidth<T>(float, T);                                                      \
  template T snappedCentre<T>(T, T);                                                            \
  template std::optional<SnappedLine<T>> snappedLine<T>(const VlCommand&, const Affine<T>&, T); \
  template bool flatCovers<T>(const Affine<T>&, const VlRect&, const Corners<T>&, float,        \
                              const Box<T>&);                                                   \
  template ShapeGeometry<T> shapeGeometry<T>(const VlCommand&, const Affine<T>&, T,             \
                                             const std::optional<Box<T>>&);

// Cairo works in double, Direct2D in float.
VELISTO_SHAPE_GEOMETRY(double)
VELISTO_SHAPE_GEOMETRY(float)

#undef VELISTO_SHAPE_GEOMETRY

}  // namespace engine
