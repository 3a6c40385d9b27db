#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/src/raster/cairo_rasterizer_linux.h"
#include "engine/src/system/cairo_handles_linux.h"
#include "engine/src/text/paragraph_cache.h"

namespace engine {
namespace {

constexpr uint32_t kStale = 0xFFFF0000;  // what the target held before the frame
constexpr uint32_t kCleared = 0x00000000;
constexpr uint32_t kBlue = 0xFF0000FF;

// A frame painted on a target that still holds an older one: what the frame does not cover
// must not keep the old pixels, or a presenter showing the target would show them.
TEST(CairoRasterizer, AFramePaintStartsFromAClearedTarget) {
  struct Case {
    const char* why;
    std::vector<DeviceRect> damage;
    uint32_t untouchedPixel;      // at (30, 30): no command reaches it
    uint32_t outsideDamagePixel;  // at (5, 30)
  };
  const Case kCases[] = {
      {"a full paint clears the whole target", {}, kCleared, kCleared},
      {"a damaged paint clears only its rectangles", {{20, 20, 20, 20}}, kCleared, kStale},
  };
  for (const Case& c : kCases) {
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40));
    CairoPtr cairo(cairo_create(surface.get()));
    cairo_set_source_rgba(cairo.get(), 1, 0, 0, 1);
    cairo_paint(cairo.get());
    VlCommand fill{};
    fill.kind = VL_FILL_RRECT;
    fill.rect = VlRect{0, 0, 25, 25};
    fill.color = kBlue;
    const std::vector<VlCommand> commands{fill};
    ParagraphCache paragraphs([](const VlParagraphDesc&) { return nullptr; });
    CairoRasterizer rasterizer(paragraphs);

    rasterizer.paint(cairo.get(), commands, 1.0, RasterScope{nullptr, {}, c.damage});
    cairo_surface_flush(surface.get());

    const auto pixel = [&](int x, int y) {
      uint32_t value = 0;
      std::memcpy(&value,
                  cairo_image_surface_get_data(surface.get()) +
                      y * cairo_image_surface_get_stride(surface.get()) + x * 4,
                  4);
      return value;
    };
    EXPECT_EQ(pixel(22, 22), kBlue) << c.why;
    EXPECT_EQ(pixel(30, 30), c.untouchedPixel) << c.why;
    EXPECT_EQ(pixel(5, 30), c.outsideDamagePixel) << c.why;
  }
}

}  // namespace
}  // namespace engine
