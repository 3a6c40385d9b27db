#include "engine/src/frame/command_bounds.h"

#include <algorithm>
#include <cmath>

#include "engine/src/text/paragraph_cache.h"

namespace engine {
namespace {

VlRect grown(const VlRect& rect, float by) {
  return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

VlRect spanning(float x0, float y0, float x1, float y1) {
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

VlRect united(const VlRect& a, const VlRect& b) {
  const float left = std::min(a.x, b.x);
  const float top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.width, b.x + b.width) - left,
          std::max(a.y + a.height, b.y + b.height) - top};
}

// Lines snap to whole device pixels and are at least one wide: up to a pixel either way.
constexpr float kSnapMargin = 1;
// Glyph edges, underlines and hinting may reach a little past the measured ink.
constexpr float kTextMargin = 2;
// Far outside any target: clamped so the arithmetic on device rectangles never overflows.
constexpr double kLimit = 1 << 28;

}  // namespace

bool isDrawingCommand(uint32_t kind) {
  switch (kind) {
    case VL_FILL_RRECT:
    case VL_FILL_GRADIENT:
    case VL_STROKE_RRECT:
    case VL_LINE:
    case VL_ARC:
    case VL_PARAGRAPH:
      return true;
    default:
      return false;
  }
}

std::optional<VlRect> commandBounds(const VlCommand& command, const ParagraphCache* paragraphs) {
  switch (command.kind) {
    case VL_FILL_RRECT:
    case VL_FILL_GRADIENT:
      return command.rect;
    case VL_STROKE_RRECT:
    case VL_ARC:
      return grown(command.rect, std::abs(command.width) / 2);
    case VL_LINE:
      return grown(spanning(command.x0, command.y0, command.x1, command.y1),
                   std::abs(command.width) / 2 + kSnapMargin);
    case VL_PARAGRAPH: {
      if (paragraphs == nullptr)
        return std::nullopt;
      const ShapedParagraph* paragraph = paragraphs->find(command.paragraph);
      if (paragraph == nullptr)
        return std::nullopt;
      const VlParagraphMetrics& metrics = paragraph->metrics();
      VlRect box{0, 0, metrics.width, metrics.height};
      if (metrics.ink.width > 0 && metrics.ink.height > 0)
        box = united(box, metrics.ink);
      box.x += command.x0;
      box.y += command.y0;
      return grown(box, kTextMargin);
    }
    default:
      return std::nullopt;
  }
}

DeviceRect deviceRectFor(const VlRect& rect, double dx, double dy, double scale) {
  // Anti-aliasing may touch the pixel beside an edge that falls on a pixel boundary.
  const double left = std::floor((rect.x + dx) * scale) - 1;
  const double top = std::floor((rect.y + dy) * scale) - 1;
  const double right = std::ceil((rect.x + dx + std::max(0.0f, rect.width)) * scale) + 1;
  const double bottom = std::ceil((rect.y + dy + std::max(0.0f, rect.height)) * scale) + 1;
  // NaN counts as everything: the command may draw anywhere.
  const auto clamp = [](double v) {
    return static_cast<int>(std::isnan(v) ? 0.0 : std::clamp(v, -kLimit, kLimit));
  };
  if (std::isnan(left) || std::isnan(top) || std::isnan(right) || std::isnan(bottom))
    return DeviceRect{static_cast<int>(-kLimit), static_cast<int>(-kLimit),
                      static_cast<int>(2 * kLimit), static_cast<int>(2 * kLimit)};
  const int x = clamp(left);
  const int y = clamp(top);
  return DeviceRect{x, y, clamp(right) - x, clamp(bottom) - y};
}

bool intersects(const DeviceRect& a, const DeviceRect& b) {
  return !isEmpty(a) && !isEmpty(b) && a.x < b.x + b.width && b.x < a.x + a.width &&
         a.y < b.y + b.height && b.y < a.y + a.height;
}

DeviceRect unite(const DeviceRect& a, const DeviceRect& b) {
  if (isEmpty(a))
    return b;
  if (isEmpty(b))
    return a;
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  return DeviceRect{left, top, std::max(a.x + a.width, b.x + b.width) - left,
                    std::max(a.y + a.height, b.y + b.height) - top};
}

DeviceRect intersection(const DeviceRect& a, const DeviceRect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  if (right <= left || bottom <= top)
    return DeviceRect{};
  return DeviceRect{left, top, right - left, bottom - top};
}

}  // namespace engine
