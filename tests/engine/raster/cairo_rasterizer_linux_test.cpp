/*
 * Checks the Cairo rasteriser pixel by pixel. A small wrapper paints a display list on a white
 * in-memory surface and returns the result as opaque 32-bit pixels. The test written out here
 * draws the same shapes twice, once through the rasteriser and once with direct Cairo calls, and
 * accepts no differing pixel. The shared rasteriser cases are then run through the same wrapper.
 */
#include "engine/src/raster/cairo_rasterizer_linux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/headless_engine.h"
#include "engine/src/system/cairo_handles_linux.h"
#include "engine/src/text/paragraph_cache.h"
#include "tests/engine/support/display_list.h"
#include "tests/engine/support/rasterizer_cases.h"

namespace engine {
namespace {

// Paints on a white RGB24 image surface, as the presenter's targets are.
class Cairo {
 public:
  // Surface and context are new for each call while the rasteriser stays, so pixels never carry
  // over from one paint to the next. `bounds`, when given, receives whatever the rasteriser
  // returned, including an empty optional.
  RenderedImage paint(const std::vector<VlCommand>& commands, int width, int height, double scale,
                      std::string_view layerKey = {}, std::optional<DeviceRect>* bounds = nullptr) {
    const CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    const CairoPtr cairo(cairo_create(surface.get()));
    cairo_set_source_rgb(cairo.get(), 1, 1, 1);
    cairo_paint(cairo.get());
    const auto painted = rasterizer_.paint(cairo.get(), commands, scale, layerKey);
    if (bounds != nullptr)
      *bounds = painted;
    // Cairo may hold back drawing, so it must be flushed before the pixel memory is read directly.
    cairo_surface_flush(surface.get());

    RenderedImage image{width, height, {}};
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // Rows are copied one at a time because the stride may be larger than width * 4; one single
    // copy would then shift every row after the first.
    for (int y = 0; y < height; ++y) {
      std::memcpy(&image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)],
                  data + y * stride, static_cast<std::size_t>(width) * 4);
    }
    for (uint32_t& pixel : image.pixels)
      pixel |= 0xFF000000;  // RGB24 leaves the top byte undefined
    return image;
  }

 private:
  // This shaper returns null for every description, so no text system or fonts are needed. The
  // cache must be declared before the rasteriser, whose initialiser takes it.
  ParagraphCache paragraphs_{[](const VlParagraphDesc&) { return nullptr; }};
  CairoRasterizer rasterizer_{paragraphs_};
};

// Square-cornered fills and axis-aligned lines go down a box fill of whole device pixels where
// they fall on the pixel grid; every pixel stays what a path in user space and a butt-capped
// stroke give, aligned or not, anti-aliased edges included.
TEST(CairoRasterizer, BoxFillsLeaveThePixelsOfAPathAndAStroke) {
  struct Case {
    double scale;
    float dx, dy;
    const char* why;
  };
  // What counts as on the grid is the device position: 4 with dy 1.5 at scale 2 gives (4 + 1.5) *
  // 2 = 11, a whole pixel, although the translation is fractional.
  const Case cases[] = {
      {1, 0, 0, "on the grid"},
      {2, 3, 1.5f, "on the grid at 2"},
      {1.5, 2, 2, "some edges off the grid at 1.5"},
      {1, 0.3f, 0.6f, "translated off the grid"},
  };
  // The mix matters: opaque and translucent fills, one with fractional edges, and lines of odd and
  // even width, the last of them running from right to left.
  const std::vector<VlCommand> shapes = {
      engine::testing::fill({4, 4, 20, 10}, 0xFF3D5AFEu),
      engine::testing::fill({30, 4, 2, 30}, 0x80BA1A1Au),
      engine::testing::fill({4.5f, 20.25f, 13.3f, 7.7f}, 0xFF45464Fu),
      engine::testing::line(2, 40, 60, 40, 1, 0xFF1A1B20u),
      engine::testing::line(50, 2, 50, 38, 2, 0xFF1A1B20u),
      engine::testing::line(40, 44.5f, 8, 44.5f, 3, 0xFF6750A4u),
  };
  // Large enough for the biggest case: at scale 2 the line ending at x 60 reaches (60 + 3) * 2 =
  // 126, and the lowest line is centred at y (44.5 + 1.5) * 2 = 92 with 3 pixels below that.
  constexpr int kWidth = 140;
  constexpr int kHeight = 110;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<VlCommand> commands = {engine::testing::translate(c.dx, c.dy)};
    commands.insert(commands.end(), shapes.begin(), shapes.end());
    const RenderedImage painted = Cairo().paint(commands, kWidth, kHeight, c.scale);

    // The same shapes drawn the general way.
    const CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight));
    const CairoPtr cr(cairo_create(surface.get()));
    cairo_t* cairo = cr.get();
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    // Scaling comes before translating, so the offset counts in logical units: x 4 with dx 3 at
    // scale 2 lands on 14, not on 11.
    cairo_scale(cairo, c.scale, c.scale);
    cairo_translate(cairo, c.dx, c.dy);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_BUTT);
    const auto source = [cairo](uint32_t argb) {
      cairo_set_source_rgba(cairo, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                            (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
    };
    for (const VlCommand& s : shapes) {
      source(s.color);
      if (s.kind == VL_FILL_RRECT) {
        cairo_rectangle(cairo, s.rect.x, s.rect.y, s.rect.width, s.rect.height);
        cairo_fill(cairo);
        continue;
      }
      // Snapped as the rasteriser snaps: the centre on a pixel's centre for odd widths.
      double x0 = s.x0, y0 = s.y0, x1 = s.x1, y1 = s.y1;
      cairo_user_to_device(cairo, &x0, &y0);
      cairo_user_to_device(cairo, &x1, &y1);
      // A width of 1 at scale 1.5 rounds to 2 and a width of 3 to 5; the lower limit of 1 keeps
      // thin lines from vanishing.
      const double width = std::max(1.0, std::round(s.width * c.scale));
      // Keeps both long edges on pixel boundaries: width 3 at 44.5 stays centred there and covers
      // 43 to 46, while width 2 at 50 covers 49 to 51.
      const auto centre = [width](double v) {
        return static_cast<int>(width) % 2 == 1 ? std::floor(v) + 0.5 : std::round(v);
      };
      // Exact comparison works because the transform only scales and translates, so equal y values
      // stay equal.
      if (y0 == y1) {
        y0 = y1 = centre(y0);
        x0 = std::round(x0);
        x1 = std::round(x1);
      } else {
        x0 = x1 = centre(x0);
        y0 = std::round(y0);
        y1 = std::round(y1);
      }
      // The end points and the width are already in device pixels, so the transform is dropped for
      // the stroke, then restored for the next shape.
      cairo_save(cairo);
      cairo_identity_matrix(cairo);
      cairo_move_to(cairo, x0, y0);
      cairo_line_to(cairo, x1, y1);
      cairo_set_line_width(cairo, width);
      cairo_stroke(cairo);
      cairo_restore(cairo);
    }
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        uint32_t reference = 0;
        std::memcpy(&reference, data + y * stride + x * 4, 4);
        // The painted image already has its top byte set, so the reference needs the same before
        // the two can be compared.
        if ((reference | 0xFF000000u) != painted.pixels[static_cast<std::size_t>(y * kWidth + x)])
          ++differing;
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace

namespace testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Cairo, RasterizerCases, Cairo);
}  // namespace testing

}  // namespace engine
