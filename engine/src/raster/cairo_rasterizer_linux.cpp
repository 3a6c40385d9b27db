#include "engine/src/raster/cairo_rasterizer_linux.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/src/system/cairo_handles_linux.h"
#include "engine/src/raster/display_list_walk.h"
#include "engine/src/text/pango_paragraph_linux.h"
#include "engine/src/text/paragraph_cache.h"

namespace engine {
namespace {

constexpr double kHalfPi = std::numbers::pi / 2;

void setColor(cairo_t* cairo, uint32_t argb) {
  cairo_set_source_rgba(cairo, ((argb >> 16) & 0xFFu) / 255.0, ((argb >> 8) & 0xFFu) / 255.0,
                        (argb & 0xFFu) / 255.0, ((argb >> 24) & 0xFFu) / 255.0);
}

void addColorStop(cairo_pattern_t* pattern, double offset, uint32_t argb) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, ((argb >> 16) & 0xFFu) / 255.0,
                                    ((argb >> 8) & 0xFFu) / 255.0, (argb & 0xFFu) / 255.0,
                                    ((argb >> 24) & 0xFFu) / 255.0);
}

struct Corners {
  double tl = 0;
  double tr = 0;
  double br = 0;
  double bl = 0;
};

// Radii that overlap are shrunk together, keeping their proportions, until they fit.
Corners fittedCorners(const VlRect& rect, const VlRadii& radii) {
  Corners c{std::max(0.0f, radii.tl), std::max(0.0f, radii.tr), std::max(0.0f, radii.br),
            std::max(0.0f, radii.bl)};
  const double width = rect.width;
  const double height = rect.height;
  double fit = 1.0;
  for (const auto& [sum, side] :
       {std::pair{c.tl + c.tr, width}, std::pair{c.bl + c.br, width},
        std::pair{c.tl + c.bl, height}, std::pair{c.tr + c.br, height}}) {
    if (sum > side && sum > 0)
      fit = std::min(fit, side / sum);
  }
  return {c.tl * fit, c.tr * fit, c.br * fit, c.bl * fit};
}

void roundedRectPath(cairo_t* cairo, const VlRect& rect, const VlRadii& radii) {
  const auto [tl, tr, br, bl] = fittedCorners(rect, radii);
  const double width = rect.width;
  const double height = rect.height;
  const double x = rect.x;
  const double y = rect.y;
  cairo_new_path(cairo);
  if (tl == 0 && tr == 0 && br == 0 && bl == 0) {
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

// The centre of a line `width` device pixels wide near `position`: odd widths sit on a pixel's
// centre, even ones on a pixel edge, so the line covers whole pixels.
double snappedCentre(double position, double width) {
  return static_cast<int>(width) % 2 == 1 ? std::floor(position) + 0.5 : std::round(position);
}

void drawLine(cairo_t* cairo, const VlCommand& command, double scale) {
  double x0 = command.x0;
  double y0 = command.y0;
  double x1 = command.x1;
  double y1 = command.y1;
  const bool horizontal = y0 == y1;
  const bool vertical = x0 == x1;
  if (horizontal && vertical)
    return;
  cairo_new_path(cairo);
  if (!horizontal && !vertical) {
    cairo_move_to(cairo, x0, y0);
    cairo_line_to(cairo, x1, y1);
    cairo_set_line_width(cairo, command.width);
    cairo_stroke(cairo);
    return;
  }
  cairo_user_to_device(cairo, &x0, &y0);
  cairo_user_to_device(cairo, &x1, &y1);
  // At least one device pixel, a whole number of them, so a hairline is never smeared.
  const double width = std::max(1.0, std::round(command.width * scale));
  if (horizontal) {
    y0 = y1 = snappedCentre(y0, width);
    x0 = std::round(x0);
    x1 = std::round(x1);
  } else {
    x0 = x1 = snappedCentre(x0, width);
    y0 = std::round(y0);
    y1 = std::round(y1);
  }
  // The whole pixels a butt-capped stroke would cover, as a box: Cairo fills it without a
  // stroker or a coverage pass.
  const double left = horizontal ? std::min(x0, x1) : x0 - width / 2;
  const double top = horizontal ? y0 - width / 2 : std::min(y0, y1);
  const double boxWidth = horizontal ? std::abs(x1 - x0) : width;
  const double boxHeight = horizontal ? width : std::abs(y1 - y0);
  if (boxWidth <= 0 || boxHeight <= 0)
    return;
  cairo_save(cairo);
  cairo_identity_matrix(cairo);
  cairo_rectangle(cairo, left, top, boxWidth, boxHeight);
  cairo_fill(cairo);
  cairo_restore(cairo);
}

// A square-cornered fill whose edges all fall on device pixel edges (the transform only ever
// scales and translates), filled as whole pixels in device space; false when it is not one.
bool fillDeviceBox(cairo_t* cairo, const VlCommand& command) {
  const VlRadii& r = command.radii;
  if (r.tl > 0 || r.tr > 0 || r.br > 0 || r.bl > 0)
    return false;
  double x0 = command.rect.x;
  double y0 = command.rect.y;
  double x1 = x0 + command.rect.width;
  double y1 = y0 + command.rect.height;
  cairo_user_to_device(cairo, &x0, &y0);
  cairo_user_to_device(cairo, &x1, &y1);
  // Closer than Cairo's own fixed-point step: it would draw the same whole pixels.
  constexpr double kEpsilon = 1.0 / 1024;
  double* const edges[] = {&x0, &y0, &x1, &y1};
  for (double* edge : edges) {
    const double whole = std::round(*edge);
    if (std::abs(*edge - whole) > kEpsilon)
      return false;
    *edge = whole;
  }
  cairo_save(cairo);
  cairo_identity_matrix(cairo);
  cairo_new_path(cairo);
  cairo_rectangle(cairo, std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0),
                  std::abs(y1 - y0));
  setColor(cairo, command.color);
  cairo_fill(cairo);
  cairo_restore(cairo);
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
      : cairo_(cairo), scale_(scale), paragraphs_(paragraphs), damage_(damage) {}

  void save() override { cairo_save(cairo_); }
  void restore() override { cairo_restore(cairo_); }
  void translate(float x, float y) override { cairo_translate(cairo_, x, y); }

  void clip(const VlRect& rect, const VlRadii& radii) override {
    roundedRectPath(cairo_, rect, radii);
    cairo_clip(cairo_);
  }

  void draw(const VlCommand& command) override {
    switch (command.kind) {
      case VL_FILL_RRECT:
        if (fillDeviceBox(cairo_, command))
          break;
        if (flatWithinDamage(command.rect, command.radii, 0))
          roundedRectPath(cairo_, command.rect, {});
        else
          roundedRectPath(cairo_, command.rect, command.radii);
        setColor(cairo_, command.color);
        cairo_fill(cairo_);
        break;
      case VL_FILL_GRADIENT: {
        CairoPatternPtr gradient(
            cairo_pattern_create_linear(command.x0, command.y0, command.x1, command.y1));
        addColorStop(gradient.get(), 0, command.color);
        addColorStop(gradient.get(), 1, command.color2);
        roundedRectPath(cairo_, command.rect, command.radii);
        cairo_set_source(cairo_, gradient.get());
        cairo_fill(cairo_);
        break;
      }
      case VL_STROKE_RRECT:
        // Damage inside the outline leaves the stroke nothing to draw.
        if (flatWithinDamage(command.rect, command.radii, command.width))
          break;
        roundedRectPath(cairo_, command.rect, command.radii);
        setColor(cairo_, command.color);
        cairo_set_line_width(cairo_, command.width);
        cairo_stroke(cairo_);
        break;
      case VL_LINE:
        setColor(cairo_, command.color);
        drawLine(cairo_, command, scale_);
        break;
      case VL_ARC:
        setColor(cairo_, command.color);
        drawArc(cairo_, command);
        break;
      case VL_PARAGRAPH:
        drawParagraph(cairo_, command, paragraphs_);
        break;
      default:
        break;
    }
  }

  DeviceRect deviceBounds(const VlRect& rect) override {
    double x0 = rect.x;
    double y0 = rect.y;
    double x1 = rect.x + rect.width;
    double y1 = rect.y + rect.height;
    cairo_user_to_device(cairo_, &x0, &y0);
    cairo_user_to_device(cairo_, &x1, &y1);
    const int left = static_cast<int>(std::floor(std::min(x0, x1)));
    const int top = static_cast<int>(std::floor(std::min(y0, y1)));
    return DeviceRect{left, top, static_cast<int>(std::ceil(std::max(x0, x1))) - left,
                      static_cast<int>(std::ceil(std::max(y0, y1))) - top};
  }

 private:
  // Whether every pixel of the damage lies where a rounded rectangle's fill is solid: inside
  // it, clear of its corners and `inset` (logical pixels) more. There a plain rectangle fills
  // the same pixels, without the curves Cairo would flatten and rasterise for each small damage
  // rectangle inside a large card; a paint of the whole target never takes this way, and both
  // leave the same pixels.
  bool flatWithinDamage(const VlRect& rect, const VlRadii& radii, float inset) const {
    if (!damage_)
      return false;
    cairo_matrix_t m;
    cairo_get_matrix(cairo_, &m);
    if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0)
      return false;
    const Corners c = fittedCorners(rect, radii);
    const double radius = std::max({c.tl, c.tr, c.br, c.bl});
    // Whole pixels of the damage, and a pixel more either way where anti-aliasing reaches.
    constexpr double kReach = 2;
    const double left = damage_->x - kReach;
    const double top = damage_->y - kReach;
    const double right = damage_->x + damage_->width + kReach;
    const double bottom = damage_->y + damage_->height + kReach;
    const double ax = m.xx * rect.x + m.x0;
    const double ay = m.yy * rect.y + m.y0;
    const double bx = m.xx * (rect.x + rect.width) + m.x0;
    const double by = m.yy * (rect.y + rect.height) + m.y0;
    const double edgeX = inset * m.xx;
    const double edgeY = inset * m.yy;
    const double cornerX = radius * m.xx + edgeX;
    const double cornerY = radius * m.yy + edgeY;
    // Between the corners across, or between them down.
    const bool across = left >= ax + edgeX && right <= bx - edgeX && top >= ay + cornerY &&
                        bottom <= by - cornerY;
    const bool down = left >= ax + cornerX && right <= bx - cornerX && top >= ay + edgeY &&
                      bottom <= by - edgeY;
    return across || down;
  }

  cairo_t* cairo_;
  double scale_;
  const ParagraphCache& paragraphs_;
  std::optional<DeviceRect> damage_;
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

std::optional<DeviceRect> CairoRasterizer::play(cairo_t* cairo,
                                                std::span<const VlCommand> commands, double scale,
                                                const WalkScope& walk) const {
  cairo_scale(cairo, scale, scale);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_BUTT);
  CairoTarget target(cairo, scale, paragraphs_,
                     walk.cull.size() == 1 ? std::optional<DeviceRect>(walk.cull[0]) : std::nullopt);
  return walkDisplayList(commands, walk, target);
}

}  // namespace engine
