#include "engine/src/raster/cairo_rasterizer_linux.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/src/geometry/shape_geometry.h"
#include "engine/src/raster/display_list_walk.h"
#include "engine/src/system/cairo_handles_linux.h"
#include "engine/src/text/pango_paragraph_linux.h"
#include "engine/src/text/paragraph_cache.h"

namespace engine {
namespace {

constexpr double kHalfPi = std::numbers::pi / 2;

void setColor(cairo_t* cairo, uint32_t argb) {
  const UnitColor c = unpackColor(argb);
  cairo_set_source_rgba(cairo, c.red, c.green, c.blue, c.alpha);
}

void addColorStop(cairo_pattern_t* pattern, double offset, uint32_t argb) {
  const UnitColor c = unpackColor(argb);
  cairo_pattern_add_color_stop_rgba(pattern, offset, c.red, c.green, c.blue, c.alpha);
}

Affine<double> transformOf(cairo_t* cairo) {
  cairo_matrix_t m;
  cairo_get_matrix(cairo, &m);
  return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void roundedRectPath(cairo_t* cairo, const VlRect& rect, const Corners<double>& corners) {
  const auto [tl, tr, br, bl] = corners;
  const double width = rect.width;
  const double height = rect.height;
  const double x = rect.x;
  const double y = rect.y;
  cairo_new_path(cairo);
  if (corners.square()) {
    cairo_rectangle(cairo, x, y, width, height);
    return;
  }
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, x + width - tr, y + tr, tr, -kHalfPi, 0);
  cairo_arc(cairo, x + width - br, y + height - br, br, 0, kHalfPi);
  cairo_arc(cairo, x + bl, y + height - bl, bl, kHalfPi, 2 * kHalfPi);
  cairo_arc(cairo, x + tl, y + tl, tl, 2 * kHalfPi, 3 * kHalfPi);
  cairo_close_path(cairo);
}

// Fills `box`, in device pixels, under the identity transform: whole pixels need neither a
// stroker nor a coverage pass. With `argb`, in that colour, the source kept as it was.
void fillDevicePixels(cairo_t* cairo, const Box<double>& box,
                      std::optional<uint32_t> argb = std::nullopt) {
  cairo_save(cairo);
  cairo_identity_matrix(cairo);
  cairo_rectangle(cairo, box.left, box.top, box.right - box.left, box.bottom - box.top);
  if (argb)
    setColor(cairo, *argb);
  cairo_fill(cairo);
  cairo_restore(cairo);
}

void drawLine(cairo_t* cairo, const VlCommand& command,
              const std::optional<SnappedLine<double>>& line) {
  if (command.x0 == command.x1 && command.y0 == command.y1)
    return;
  cairo_new_path(cairo);
  if (!line) {
    cairo_move_to(cairo, command.x0, command.y0);
    cairo_line_to(cairo, command.x1, command.y1);
    cairo_set_line_width(cairo, command.width);
    cairo_stroke(cairo);
    return;
  }
  // The whole pixels a butt-capped stroke would cover, filled as a box.
  const Box<double> box = line->box();
  if (box.right - box.left <= 0 || box.bottom - box.top <= 0)
    return;
  fillDevicePixels(cairo, box);
}

// A square-cornered fill whose edges all fall on device pixel edges (the transform only ever
// scales and translates), filled as whole pixels in device space; false when it is not one.
bool fillDeviceBox(cairo_t* cairo, const VlCommand& command, const Affine<double>& transform) {
  Box<double> box = deviceBox(transform, command.rect);
  // Closer than Cairo's own fixed-point step: it would draw the same whole pixels.
  constexpr double kEpsilon = 1.0 / 1024;
  for (double* edge : {&box.left, &box.top, &box.right, &box.bottom}) {
    const double whole = std::round(*edge);
    if (std::abs(*edge - whole) > kEpsilon)
      return false;
    *edge = whole;
  }
  cairo_new_path(cairo);
  fillDevicePixels(cairo, box, command.color);
  return true;
}

void drawArc(cairo_t* cairo, const VlCommand& command) {
  const VlRect& rect = command.rect;
  const double radius = std::min(rect.width, rect.height) / 2.0;
  const double cx = rect.x + rect.width / 2.0;
  const double cy = rect.y + rect.height / 2.0;
  const double start = command.startAngle;
  const double end = start + command.sweepAngle;
  cairo_new_path(cairo);
  if (command.sweepAngle >= 0)
    cairo_arc(cairo, cx, cy, radius, start, end);
  else
    cairo_arc_negative(cairo, cx, cy, radius, start, end);
  cairo_set_line_width(cairo, command.width);
  cairo_stroke(cairo);
}

void drawParagraph(cairo_t* cairo, const VlCommand& command, const ParagraphCache& paragraphs) {
  // Only Pango shapes paragraphs on this platform.
  const auto* paragraph = static_cast<const PangoParagraph*>(paragraphs.find(command.paragraph));
  if (paragraph == nullptr)
    return;
  for (const PangoParagraph::Line& line : paragraph->lines()) {
    cairo_move_to(cairo, command.x0 + line.x, command.y0 + line.baseline);
    pango_cairo_show_layout_line(cairo,
                                 pango_layout_get_line_readonly(paragraph->layout(), line.index));
  }
}

// Draws the display list's commands with Cairo; the walk decides which ones.
class CairoTarget final : public DisplayListTarget {
 public:
  // `damage`: the one device rectangle this walk paints, when it paints only one.
  CairoTarget(cairo_t* cairo, double scale, const ParagraphCache& paragraphs,
              std::optional<DeviceRect> damage)
      : cairo_(cairo), scale_(scale), paragraphs_(paragraphs), transform_(transformOf(cairo)) {
    if (damage)
      damage_ = boxOf<double>(*damage);
  }

  void save() override { cairo_save(cairo_); }
  void restore() override {
    cairo_restore(cairo_);
    transform_ = transformOf(cairo_);
  }
  void translate(float x, float y) override {
    cairo_translate(cairo_, x, y);
    transform_ = transformOf(cairo_);
  }

  void clip(const VlRect& rect, const VlRadii& radii) override {
    roundedRectPath(cairo_, rect, fittedCorners<double>(rect, radii));
    cairo_clip(cairo_);
  }

  void draw(const VlCommand& command) override {
    if (command.kind == VL_PARAGRAPH) {
      drawParagraph(cairo_, command, paragraphs_);
      return;
    }
    const ShapeGeometry<double> shape = shapeGeometry(command, transform_, scale_, damage_);
    switch (command.kind) {
      case VL_FILL_RRECT:
        if (shape.corners.square() && fillDeviceBox(cairo_, command, transform_))
          break;
        // Damage in the flat part: a plain rectangle, without the curves Cairo would flatten
        // and rasterise for each small damage rectangle inside a large card.
        roundedRectPath(cairo_, command.rect, shape.flat ? Corners<double>{} : shape.corners);
        setColor(cairo_, command.color);
        cairo_fill(cairo_);
        break;
      case VL_FILL_GRADIENT: {
        CairoPatternPtr gradient(
            cairo_pattern_create_linear(command.x0, command.y0, command.x1, command.y1));
        addColorStop(gradient.get(), 0, command.color);
        addColorStop(gradient.get(), 1, command.color2);
        roundedRectPath(cairo_, command.rect, shape.corners);
        cairo_set_source(cairo_, gradient.get());
        cairo_fill(cairo_);
        break;
      }
      case VL_STROKE_RRECT:
        if (shape.flat)
          break;
        roundedRectPath(cairo_, command.rect, shape.corners);
        setColor(cairo_, command.color);
        cairo_set_line_width(cairo_, command.width);
        cairo_stroke(cairo_);
        break;
      case VL_LINE:
        setColor(cairo_, command.color);
        drawLine(cairo_, command, shape.line);
        break;
      case VL_ARC:
        setColor(cairo_, command.color);
        drawArc(cairo_, command);
        break;
      default:
        break;
    }
  }

  DeviceRect deviceBounds(const VlRect& rect) override { return devicePixels(transform_, rect); }

 private:
  cairo_t* cairo_;
  double scale_;
  const ParagraphCache& paragraphs_;
  Affine<double> transform_;  // Cairo's, kept in step with every change made to it
  std::optional<Box<double>> damage_;
};

}  // namespace

std::optional<DeviceRect> CairoRasterizer::paint(cairo_t* cairo,
                                                 std::span<const VlCommand> commands, double scale,
                                                 std::string_view layerKey) const {
  cairo_save(cairo);
  const std::optional<DeviceRect> bounds =
      play(cairo, commands, scale, WalkScope{nullptr, layerKey, {}, &paragraphs_, scale});
  cairo_restore(cairo);
  return bounds;
}

std::optional<DeviceRect> CairoRasterizer::paint(cairo_t* cairo,
                                                 std::span<const VlCommand> commands, double scale,
                                                 const RasterScope& scope) const {
  // What is painted starts cleared, as a new target does.
  const auto paintClipped = [&](std::span<const DeviceRect> cull) {
    cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cairo);
    cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
    return play(cairo, commands, scale,
                WalkScope{scope.layers, scope.layerKey, cull, &paragraphs_, scale});
  };
  if (scope.damage.empty()) {
    cairo_save(cairo);
    const std::optional<DeviceRect> bounds = paintClipped({});
    cairo_restore(cairo);
    return bounds;
  }
  // One rectangle of whole device pixels at a time, under the identity transform: Cairo clips
  // to exactly those pixels, so the edges of the damage blend nothing from outside it. A clip of
  // several rectangles would be a region, through which Cairo blends an anti-aliased edge one
  // level off what it draws unclipped.
  std::optional<DeviceRect> bounds;
  for (std::size_t i = 0; i < scope.damage.size(); ++i) {
    const DeviceRect& rect = scope.damage[i];
    cairo_save(cairo);
    cairo_new_path(cairo);
    cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cairo);
    bounds = paintClipped(scope.damage.subspan(i, 1));
    cairo_restore(cairo);
  }
  return bounds;
}

std::optional<DeviceRect> CairoRasterizer::play(cairo_t* cairo, std::span<const VlCommand> commands,
                                                double scale, const WalkScope& walk) const {
  cairo_scale(cairo, scale, scale);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_BUTT);
  CairoTarget target(
      cairo, scale, paragraphs_,
      walk.cull.size() == 1 ? std::optional<DeviceRect>(walk.cull[0]) : std::nullopt);
  return walkDisplayList(commands, walk, target);
}

}  // namespace engine
