#pragma once

#include <algorithm>

#include "ui/core/geometry.h"

namespace ui {

// The sizes a parent allows a child to take: width and height each within [min, max].
struct BoxConstraints {
  float minWidth = 0;
  float maxWidth = kInfinity;
  float minHeight = 0;
  float maxHeight = kInfinity;

  static BoxConstraints tight(Size size) {
    return {size.width, size.width, size.height, size.height};
  }
  static BoxConstraints loose(Size size) { return {0, size.width, 0, size.height}; }

  bool hasBoundedWidth() const { return maxWidth < kInfinity; }
  bool hasBoundedHeight() const { return maxHeight < kInfinity; }
  bool isTight() const { return minWidth >= maxWidth && minHeight >= maxHeight; }

  float constrainWidth(float width) const { return std::clamp(width, minWidth, maxWidth); }
  float constrainHeight(float height) const { return std::clamp(height, minHeight, maxHeight); }
  Size constrain(Size size) const {
    return {constrainWidth(size.width), constrainHeight(size.height)};
  }
  // The largest size allowed, with unbounded sides at their minimum.
  Size biggest() const {
    return {hasBoundedWidth() ? maxWidth : minWidth, hasBoundedHeight() ? maxHeight : minHeight};
  }
  Size smallest() const { return {minWidth, minHeight}; }

  BoxConstraints loosen() const { return {0, maxWidth, 0, maxHeight}; }
  // Shrinks by `insets`, never below zero.
  BoxConstraints deflate(const Insets& insets) const {
    const float h = insets.horizontal();
    const float v = insets.vertical();
    const float newMinWidth = std::max(0.0f, minWidth - h);
    const float newMinHeight = std::max(0.0f, minHeight - v);
    return {newMinWidth, std::max(newMinWidth, maxWidth - h), newMinHeight,
            std::max(newMinHeight, maxHeight - v)};
  }
  // These constraints moved as close to `other` as `other` allows.
  BoxConstraints enforce(const BoxConstraints& other) const {
    return {std::clamp(minWidth, other.minWidth, other.maxWidth),
            std::clamp(maxWidth, other.minWidth, other.maxWidth),
            std::clamp(minHeight, other.minHeight, other.maxHeight),
            std::clamp(maxHeight, other.minHeight, other.maxHeight)};
  }
  BoxConstraints tightenWidth(float width) const {
    const float w = constrainWidth(width);
    return {w, w, minHeight, maxHeight};
  }

  bool operator==(const BoxConstraints&) const = default;
};

}  // namespace ui
