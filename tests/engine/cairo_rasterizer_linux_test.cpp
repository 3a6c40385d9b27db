#include "engine/src/raster/cairo_rasterizer_linux.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/src/raster/cairo_handles_linux.h"
#include "engine/src/text/paragraph_cache.h"

namespace engine {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

VlCommand line(float x0, float y0, float x1, float y1, float width) {
  VlCommand command{};
  command.kind = VL_LINE;
  command.x0 = x0;
  command.y0 = y0;
  command.x1 = x1;
  command.y1 = y1;
  command.width = width;
  command.color = kBlack;
  return command;
}

VlCommand fill(VlRect rect, uint32_t color, VlRadii radii = {}) {
  VlCommand command{};
  command.kind = VL_FILL_RRECT;
  command.rect = rect;
  command.radii = radii;
  command.color = color;
  return command;
}

VlCommand simple(VlCommandKind kind) {
  VlCommand command{};
  command.kind = kind;
  return command;
}

VlCommand layer(const char* key, VlRect bounds) {
  VlCommand command = simple(VL_BEGIN_LAYER);
  std::strncpy(command.key, key, VL_LAYER_KEY_MAX - 1);
  command.rect = bounds;
  return command;
}

// A white device-pixel canvas the rasteriser paints on.
class Canvas {
 public:
  Canvas(int width, int height)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
        cairo_(cairo_create(surface_.get())) {
    cairo_set_source_rgb(cairo_.get(), 1, 1, 1);
    cairo_paint(cairo_.get());
  }

  std::optional<DeviceRect> paint(const std::vector<VlCommand>& commands, double scale,
                                  std::string_view layerKey = {}) {
    const auto bounds = rasterizer_.paint(cairo_.get(), commands, scale, layerKey);
    cairo_surface_flush(surface_.get());
    return bounds;
  }

  uint32_t pixel(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    uint32_t value = 0;
    std::memcpy(&value, data + y * cairo_image_surface_get_stride(surface_.get()) + x * 4, 4);
    return value | 0xFF000000;  // RGB24 leaves the top byte undefined
  }

  // The rows (or columns) whose pixel at `across` is not white.
  std::vector<int> inkedRows(int x, int height) const {
    std::vector<int> rows;
    for (int y = 0; y < height; ++y) {
      if (pixel(x, y) != kWhite)
        rows.push_back(y);
    }
    return rows;
  }
  std::vector<int> inkedColumns(int y, int width) const {
    std::vector<int> columns;
    for (int x = 0; x < width; ++x) {
      if (pixel(x, y) != kWhite)
        columns.push_back(x);
    }
    return columns;
  }

 private:
  ParagraphCache paragraphs_{[](const VlParagraphDesc&) { return nullptr; }};
  CairoRasterizer rasterizer_{paragraphs_};
  CairoSurfacePtr surface_;
  CairoPtr cairo_;
};

TEST(CairoRasterizer, HairlinesCoverWholeDevicePixelsAtEveryScale) {
  struct Case {
    double scale;
    std::vector<int> rows;  // device rows fully inked by a 1-logical-pixel line at y = 10.3
  };
  const Case kCases[] = {
      {1.0, {10}},
      {1.25, {12}},     // 1.25 device pixels round to one
      {1.5, {14, 15}},  // two device pixels, centred on the edge nearest 15.45
      {2.0, {20, 21}},
      {3.0, {29, 30, 31}},  // three, centred on the pixel nearest the line's true band
  };
  for (const Case& c : kCases) {
    Canvas canvas(200, 80);
    canvas.paint({line(5, 10.3f, 50, 10.3f, 1)}, c.scale);
    const int x = static_cast<int>(20 * c.scale);
    EXPECT_EQ(canvas.inkedRows(x, 80), c.rows) << "scale " << c.scale;
    for (const int row : c.rows)
      EXPECT_EQ(canvas.pixel(x, row), kBlack) << "scale " << c.scale << " row " << row;
  }
}

TEST(CairoRasterizer, VerticalLinesSnapLikeHorizontalOnes) {
  Canvas canvas(80, 80);
  canvas.paint({line(10.6f, 2, 10.6f, 30, 2)}, 1.5);
  // 2 logical pixels at 1.5 are 3 device pixels, centred on the pixel holding 15.9.
  EXPECT_EQ(canvas.inkedColumns(20, 80), (std::vector<int>{14, 15, 16}));
  EXPECT_EQ(canvas.pixel(15, 20), kBlack);
}

TEST(CairoRasterizer, LinesFollowTranslation) {
  Canvas canvas(80, 80);
  VlCommand move = simple(VL_TRANSLATE);
  move.x0 = 0.5f;
  move.y0 = 7;
  canvas.paint({move, line(0, 3, 40, 3, 1)}, 2.0);
  // Logical y 10 is device 20: a 2-pixel line there covers the rows on either side of it.
  EXPECT_EQ(canvas.inkedRows(30, 80), (std::vector<int>{19, 20}));
}

TEST(CairoRasterizer, OversizedRadiiShrinkToAPill) {
  Canvas canvas(100, 40);
  canvas.paint({fill({10, 10, 80, 20}, kBlack, {50, 50, 50, 50})}, 1.0);
  EXPECT_EQ(canvas.pixel(50, 20), kBlack);  // middle
  EXPECT_EQ(canvas.pixel(10, 10), kWhite);  // corner cut off
  EXPECT_EQ(canvas.pixel(20, 20), kBlack);  // the ends are half circles of radius 10
  EXPECT_EQ(canvas.pixel(11, 11), kWhite);
}

TEST(CairoRasterizer, ClipLastsUntilItsRestore) {
  Canvas canvas(100, 100);
  canvas.paint({simple(VL_SAVE),
                [] {
                  VlCommand clip = simple(VL_CLIP_RRECT);
                  clip.rect = {0, 0, 50, 100};
                  return clip;
                }(),
                fill({0, 0, 100, 40}, kBlack), simple(VL_RESTORE), fill({0, 60, 100, 40}, kBlack)},
               1.0);
  EXPECT_EQ(canvas.pixel(25, 20), kBlack);
  EXPECT_EQ(canvas.pixel(75, 20), kWhite);  // clipped
  EXPECT_EQ(canvas.pixel(75, 80), kBlack);  // after the restore
}

TEST(CairoRasterizer, StrayRestoreDoesNotStopLaterDrawing) {
  Canvas canvas(50, 50);
  canvas.paint({simple(VL_RESTORE), simple(VL_END_LAYER), fill({0, 0, 50, 50}, kBlack)}, 1.0);
  EXPECT_EQ(canvas.pixel(25, 25), kBlack);
}

TEST(CairoRasterizer, CaptureDrawsOnlyTheKeyedLayerAndReportsItsBounds) {
  Canvas canvas(200, 100);
  VlCommand move = simple(VL_TRANSLATE);
  move.x0 = 10;
  move.y0 = 5;
  const std::vector<VlCommand> commands = {
      fill({0, 0, 200, 100}, 0xFFFF0000),  // outside any layer
      move,
      layer("chrome", {0, 0, 40, 40}),
      fill({0, 0, 40, 40}, 0xFF00FF00),
      simple(VL_END_LAYER),
      layer("screenshot-root", {50, 10, 60, 30}),
      fill({50, 10, 60, 30}, kBlack),
      simple(VL_END_LAYER),
  };
  const auto bounds = canvas.paint(commands, 2.0, "screenshot-root");
  ASSERT_TRUE(bounds.has_value());
  EXPECT_EQ(*bounds, (DeviceRect{120, 30, 120, 60}));
  EXPECT_EQ(canvas.pixel(150, 50), kBlack);
  EXPECT_EQ(canvas.pixel(5, 5), kWhite);    // the red background stayed out
  EXPECT_EQ(canvas.pixel(30, 30), kWhite);  // so did the other layer

  Canvas other(200, 100);
  EXPECT_EQ(other.paint(commands, 1.0, "missing"), std::nullopt);
  EXPECT_EQ(other.pixel(5, 5), kWhite);
}

}  // namespace
}  // namespace engine
