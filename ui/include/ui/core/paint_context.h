#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/core/engine_binding.h"
#include "ui/core/geometry.h"

namespace ui {

// Appends drawing commands to a frame's display list. Geometry is in window coordinates.
class PaintContext {
 public:
  explicit PaintContext(std::vector<DrawCommand>& commands) : commands_(&commands) {}

  void save();
  void restore();
  void clipRRect(const Rect& rect, const Radii& radii);
  void fillRRect(const Rect& rect, const Radii& radii, Color color);
  // A linear gradient from `from` at `start` to `to` at `end`.
  void fillGradient(const Rect& rect, const Radii& radii, Color from, Offset start, Color to,
                    Offset end);
  // The stroke is centred on the outline.
  void strokeRRect(const Rect& rect, const Radii& radii, Color color, float width);
  void line(Offset from, Offset to, Color color, float width);
  // An arc of the circle inscribed in `rect`, angles in radians, clockwise.
  void arc(const Rect& rect, float startAngle, float sweepAngle, Color color, float width);
  void paragraph(std::uint64_t handle, Offset topLeft);
  // Keys longer than the display list holds are cut.
  void beginLayer(std::string_view key, const Rect& bounds);
  void endLayer();
  // Draws the retained layer `id`, moved by `by`.
  void drawLayer(std::uint64_t id, Offset by);

  const std::vector<DrawCommand>& commands() const { return *commands_; }

 private:
  DrawCommand& push(DrawCommandKind kind);
  std::vector<DrawCommand>* commands_;
};

}  // namespace ui
