#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/app_abi.h"
#include "engine/src/geometry/device_rect.h"

namespace engine {

// A drawing command's shape fitted to the device, the same for every rasteriser: colours as
// fractions, corner radii shrunk to fit their rectangle, axis-aligned lines on whole device
// pixels, the pixels a rectangle covers, and whether a painted area lies in the flat part of a
// rounded rectangle. A backend works it out once per command and keeps only the calls into its
// library, e.g.
//
//   const ShapeGeometry<double> shape = shapeGeometry(command, transform, scale, damage);
//   if (shape.flat) ... fill a plain rectangle: the damage never reaches a corner
//
// Each backend computes in its library's precision (Cairo in double, Direct2D in float), so
// both keep exactly the pixels they drew before sharing this.

// A colour as fractions of one, alpha not premultiplied.
struct UnitColor {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 0;

  bool operator==(const UnitColor&) const = default;
};

// `argb` is 0xAARRGGBB, as the display list holds colours.
inline UnitColor unpackColor(uint32_t argb) {
  return UnitColor{((argb >> 16) & 0xFFu) / 255.0, ((argb >> 8) & 0xFFu) / 255.0,
                   (argb & 0xFFu) / 255.0, ((argb >> 24) & 0xFFu) / 255.0};
}

template <std::floating_point T>
struct Point {
  T x = 0;
  T y = 0;

  bool operator==(const Point&) const = default;
};

// Edges in device pixels, left <= right and top <= bottom.
template <std::floating_point T>
struct Box {
  T left = 0;
  T top = 0;
  T right = 0;
  T bottom = 0;

  bool operator==(const Box&) const = default;
};

template <std::floating_point T>
Box<T> boxOf(const DeviceRect& r) {
  return {static_cast<T>(r.x), static_cast<T>(r.y), static_cast<T>(r.x + r.width),
          static_cast<T>(r.y + r.height)};
}

// Logical to device pixels as both libraries keep it: x' = xx x + xy y + x0,
// y' = yx x + yy y + y0.
template <std::floating_point T>
struct Affine {
  T xx = 1;
  T yx = 0;
  T xy = 0;
  T yy = 1;
  T x0 = 0;
  T y0 = 0;

  Point<T> apply(T x, T y) const { return {xx * x + xy * y + x0, yx * x + yy * y + y0}; }
  // Neither rotates nor shears: rectangles stay rectangles along the pixel grid.
  bool axisAligned() const { return xy == 0 && yx == 0; }
  // Axis-aligned and not mirrored, the only transform under which shapes are fitted to pixels.
  bool scalesAndMoves() const { return axisAligned() && xx > 0 && yy > 0; }
};

template <std::floating_point T>
struct Corners {
  T tl = 0;
  T tr = 0;
  T br = 0;
  T bl = 0;

  bool square() const { return tl == 0 && tr == 0 && br == 0 && bl == 0; }
  bool uniform() const { return tl == tr && tr == br && br == bl; }
  T largest() const { return std::max({tl, tr, br, bl}); }
  bool operator==(const Corners&) const = default;
};

// Negative radii count as none; radii that overlap are shrunk together, keeping their
// proportions, until they fit.
template <std::floating_point T>
Corners<T> fittedCorners(const VlRect& rect, const VlRadii& radii) {
  // Most shapes are square: nothing to fit.
  if (radii.tl <= 0 && radii.tr <= 0 && radii.br <= 0 && radii.bl <= 0)
    return {};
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

// `rect`'s corners under `m`, in order whatever the transform mirrors.
template <std::floating_point T>
Box<T> deviceBox(const Affine<T>& m, const VlRect& rect) {
  const Point<T> a = m.apply(rect.x, rect.y);
  const Point<T> b = m.apply(rect.x + rect.width, rect.y + rect.height);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The whole device pixels `rect` touches under `m`.
template <std::floating_point T>
DeviceRect devicePixels(const Affine<T>& m, const VlRect& rect) {
  const Box<T> box = deviceBox(m, rect);
  const int left = static_cast<int>(std::floor(box.left));
  const int top = static_cast<int>(std::floor(box.top));
  return DeviceRect{left, top, static_cast<int>(std::ceil(box.right)) - left,
                    static_cast<int>(std::ceil(box.bottom)) - top};
}

// A line's width in device pixels: at least one, a whole number of them, so a hairline is never
// smeared.
template <std::floating_point T>
T lineDeviceWidth(float width, T scale);

// The centre of a line `width` device pixels wide near `position`: odd widths sit on a pixel's
// centre, even ones on a pixel edge, so the line covers whole pixels.
template <std::floating_point T>
T snappedCentre(T position, T width);

// A horizontal or vertical line on whole device pixels: its centre snapped across, its ends on
// pixel edges.
template <std::floating_point T>
struct SnappedLine {
  Point<T> from;
  Point<T> to;
  T width = 1;  // device pixels
  bool horizontal = false;

  // The pixels a butt-capped stroke of it covers.
  Box<T> box() const {
    const T half = width / 2;
    if (horizontal)
      return {std::min(from.x, to.x), from.y - half, std::max(from.x, to.x), from.y + half};
    return {from.x - half, std::min(from.y, to.y), from.x + half, std::max(from.y, to.y)};
  }
};

// `command`, a VL_LINE, snapped under `m` at `scale`; nullopt unless it runs exactly across
// or down (a point draws nothing, a slanted line is stroked as it is).
template <std::floating_point T>
std::optional<SnappedLine<T>> snappedLine(const VlCommand& command, const Affine<T>& m, T scale);

// Whether every pixel of `area` (whole device pixels), and the pixels anti-aliasing reaches
// around it, lies where the fill of `rect` with `corners` under `m` is solid: inside it, clear
// of its corners and `inset` logical pixels more. False under a transform that does more than
// scale and move.
template <std::floating_point T>
bool flatCovers(const Affine<T>& m, const VlRect& rect, const Corners<T>& corners, float inset,
                const Box<T>& area);

// What a rasteriser needs of one drawing command besides its colours.
template <std::floating_point T>
struct ShapeGeometry {
  // Fills, gradients and strokes: the radii that fit the rectangle.
  Corners<T> corners;
  // With an area painted alone, it lies in the rounded rectangle's flat part: a fill draws the
  // same pixels as a plain rectangle (cheaper than the curves for every small damage
  // rectangle inside a large card), and a stroke, its outline further out, draws none there.
  // Never set for a square fill, which is a plain rectangle anyway.
  bool flat = false;
  // Lines across or down.
  std::optional<SnappedLine<T>> line;
};

// `area`: the only pixels this paint can change, when it is one rectangle of them.
template <std::floating_point T>
ShapeGeometry<T> shapeGeometry(const VlCommand& command, const Affine<T>& m, T scale,
                               const std::optional<Box<T>>& area);

// Every command passes through these: defined here so that they inline into each rasteriser.

template <std::floating_point T>
T lineDeviceWidth(float width, T scale) {
  return std::max(T{1}, std::round(width * scale));
}

template <std::floating_point T>
T snappedCentre(T position, T width) {
  return static_cast<int>(width) % 2 == 1 ? std::floor(position) + T{0.5} : std::round(position);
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
ShapeGeometry<T> shapeGeometry(const VlCommand& command, const Affine<T>& m, T scale,
                               const std::optional<Box<T>>& area) {
  ShapeGeometry<T> shape;
  switch (command.kind) {
    case VL_FILL_RRECT:
      shape.corners = fittedCorners<T>(command.rect, command.radii);
      // A square fill is a plain rectangle already.
      if (area && !shape.corners.square())
        shape.flat = flatCovers(m, command.rect, shape.corners, 0.0f, *area);
      break;
    case VL_STROKE_RRECT:
      shape.corners = fittedCorners<T>(command.rect, command.radii);
      // The stroke's inner edge lies half its width inside the rectangle; the whole width keeps
      // its anti-aliasing clear as well.
      if (area)
        shape.flat = flatCovers(m, command.rect, shape.corners, command.width, *area);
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

}  // namespace engine
