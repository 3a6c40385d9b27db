#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Plain geometry in logical pixels.
namespace ui {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// ARGB32, as the display list takes it.
using Color = std::uint32_t;

struct Offset {
  float x = 0;
  float y = 0;

  friend Offset operator+(Offset a, Offset b) { return {a.x + b.x, a.y + b.y}; }
  friend Offset operator-(Offset a, Offset b) { return {a.x - b.x, a.y - b.y}; }
  bool operator==(const Offset&) const = default;
};

struct Size {
  float width = 0;
  float height = 0;

  bool operator==(const Size&) const = default;
};

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static Rect fromOffsetSize(Offset origin, Size size) {
    return {origin.x, origin.y, size.width, size.height};
  }
  float left() const { return x; }
  float top() const { return y; }
  float right() const { return x + width; }
  float bottom() const { return y + height; }
  Offset origin() const { return {x, y}; }
  Size size() const { return {width, height}; }
  bool contains(Offset p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  bool operator==(const Rect&) const = default;
};

// Corner radii: top-left, top-right, bottom-right, bottom-left.
struct Radii {
  float topLeft = 0;
  float topRight = 0;
  float bottomRight = 0;
  float bottomLeft = 0;

  static constexpr Radii all(float r) { return {r, r, r, r}; }
  bool operator==(const Radii&) const = default;
};

// Space around a box.
struct Insets {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  static constexpr Insets all(float v) { return {v, v, v, v}; }
  static constexpr Insets symmetric(float horizontal, float vertical) {
    return {horizontal, vertical, horizontal, vertical};
  }
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  bool operator==(const Insets&) const = default;
};

// A point inside a box: (-1, -1) is the top-left corner, (1, 1) the bottom-right one.
struct Alignment {
  float x = 0;
  float y = 0;

  // Where a child of `child` size lands inside a box of `parent` size.
  Offset place(Size child, Size parent) const {
    return {(parent.width - child.width) * (x + 1) / 2,
            (parent.height - child.height) * (y + 1) / 2};
  }
  // The point this alignment names inside `rect`.
  Offset within(const Rect& rect) const {
    return {rect.x + rect.width * (x + 1) / 2, rect.y + rect.height * (y + 1) / 2};
  }
  bool operator==(const Alignment&) const = default;

  static constexpr Alignment topLeft() { return {-1, -1}; }
  static constexpr Alignment topCenter() { return {0, -1}; }
  static constexpr Alignment topRight() { return {1, -1}; }
  static constexpr Alignment centerLeft() { return {-1, 0}; }
  static constexpr Alignment center() { return {0, 0}; }
  static constexpr Alignment centerRight() { return {1, 0}; }
  static constexpr Alignment bottomLeft() { return {-1, 1}; }
  static constexpr Alignment bottomCenter() { return {0, 1}; }
  static constexpr Alignment bottomRight() { return {1, 1}; }
};

}  // namespace ui
