#include "ui/material/surface.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ui/core/color.h"
#include "ui/core/paint_context.h"

namespace ui {

void RenderSurface::paint(PaintContext& context, Offset origin) {
  const SurfaceOptions& options = properties();
  const Rect rect = Rect::fromOffsetSize(origin, size());
  if (options.elevation > 0) {
    // A few widening, fading rings below the sheet stand in for a blurred shadow.
    const float e = std::min(options.elevation, 12.0f);
    for (int ring = 3; ring >= 1; --ring) {
      const float spread = e * static_cast<float>(ring) / 3.0f;
      const Rect shadow{rect.x - spread / 2, rect.y + e / 2 - spread / 2 + 1, rect.width + spread,
                        rect.height + spread};
      const float grow = spread / 2;
      const Radii& r = options.radii;
      context.fillRRect(
          shadow, {r.topLeft + grow, r.topRight + grow, r.bottomRight + grow, r.bottomLeft + grow},
          withOpacity(options.shadowColor, 0.06f));
    }
  }
  context.fillRRect(rect, options.radii, options.color);
  paintChildren(context, origin);
  // Over the content, so a child's fill at the edge does not cover it.
  if (options.border)
    paintDecoration(context, rect, BoxDecoration{.border = options.border, .radii = options.radii});
}

float surfaceTintOpacity(float elevation) {
  // Elevation in logical pixels and the tint at that level.
  constexpr std::array<std::pair<float, float>, 6> kLevels{
      {{0, 0}, {1, 0.05f}, {3, 0.08f}, {6, 0.11f}, {8, 0.12f}, {12, 0.14f}}};
  if (elevation <= 0)
    return 0;
  for (std::size_t i = 1; i < kLevels.size(); ++i) {
    if (elevation <= kLevels[i].first) {
      const auto [e0, o0] = kLevels[i - 1];
      const auto [e1, o1] = kLevels[i];
      return lerp(o0, o1, (elevation - e0) / (e1 - e0));
    }
  }
  return kLevels.back().second;
}

}  // namespace ui
