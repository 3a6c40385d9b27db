#include "ui/views/decorated_box.h"

#include <algorithm>

#include "ui/core/paint_context.h"

namespace ui {
namespace {

Radii shrink(const Radii& r, float by) {
  return {std::max(0.0f, r.topLeft - by), std::max(0.0f, r.topRight - by),
          std::max(0.0f, r.bottomRight - by), std::max(0.0f, r.bottomLeft - by)};
}

}  // namespace

void paintDecoration(PaintContext& context, const Rect& rect, const BoxDecoration& decoration) {
  if (decoration.gradient) {
    const LinearGradient& g = *decoration.gradient;
    context.fillGradient(rect, decoration.radii, g.from, g.begin.within(rect), g.to,
                         g.end.within(rect));
  } else if (decoration.color && (*decoration.color >> 24) != 0) {
    context.fillRRect(rect, decoration.radii, *decoration.color);
  }
  if (decoration.border && decoration.border->width > 0) {
    // Strokes are centred on the outline, so the outline moves in by half the width to keep
    // the border inside the box.
    const float half = decoration.border->width / 2;
    const Rect inner{rect.x + half, rect.y + half, std::max(0.0f, rect.width - 2 * half),
                     std::max(0.0f, rect.height - 2 * half)};
    context.strokeRRect(inner, shrink(decoration.radii, half), decoration.border->color,
                        decoration.border->width);
  }
}

void RenderDecoratedBox::paint(PaintContext& context, Offset origin) {
  paintDecoration(context, Rect::fromOffsetSize(origin, size()), properties());
  paintChildren(context, origin);
}

}  // namespace ui
