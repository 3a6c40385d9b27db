/*
 * Checks that repainting only a frame's damage leaves the same pixels as repainting everything,
 * while keyboard focus moves between controls that draw a ring. One surface is kept through the
 * whole test and receives only the damage; a second is made for each frame, painted in full and
 * compared with it pixel by pixel. The kept surface, the layer store and the damage tracker carry
 * state from one frame to the next, so frames have to be presented one by one and in order.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/src/frame/damage_tracker.h"
#include "engine/src/frame/layer_store.h"
#include "engine/src/raster/cairo_rasterizer_linux.h"
#include "engine/src/system/cairo_handles_linux.h"
#include "engine/src/text/paragraph_cache.h"
#include "tests/ui/support/harness.h"
#include "ui/views/align.h"
#include "ui/views/decorated_box.h"
#include "ui/views/flex.h"
#include "ui/views/focusable.h"
#include "ui/views/padding.h"
#include "ui/views/repaint_boundary.h"
#include "ui/views/sized_box.h"

namespace engine {
namespace {

// Paints the layers a frame left, in full or only where `damage` says, as a presenter does.
void paint(cairo_surface_t* surface, const CairoRasterizer& rasterizer, const LayerStore& layers,
           const FrameDamage* damage) {
  CairoPtr cairo(cairo_create(surface));
  // A full paint clears first, since drawing with OVER would blend with whatever the surface held
  // before. The partial path hands the rects to the rasterizer as its scope instead, and with no
  // rects nothing is drawn, so the surface keeps the pixels of the frame before.
  if (damage == nullptr || damage->full) {
    cairo_set_operator(cairo.get(), CAIRO_OPERATOR_CLEAR);
    cairo_paint(cairo.get());
    cairo_set_operator(cairo.get(), CAIRO_OPERATOR_OVER);
    rasterizer.paint(cairo.get(), layers.topLevel(), 1.0, RasterScope{&layers, {}, {}});
  } else if (!damage->rects.empty()) {
    rasterizer.paint(cairo.get(), layers.topLevel(), 1.0, RasterScope{&layers, {}, damage->rects});
  }
  // Cairo asks for a flush before pixel memory is read directly, as differingPixels and pixelsOf
  // do.
  cairo_surface_flush(surface);
}

// Size and stride are taken from `a` alone, so both surfaces must have the same size and a format
// of 32 bits a pixel.
int differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
  const int stride = cairo_image_surface_get_stride(a);
  const int height = cairo_image_surface_get_height(a);
  const int width = cairo_image_surface_get_width(a);
  const unsigned char* pa = cairo_image_surface_get_data(a);
  const unsigned char* pb = cairo_image_surface_get_data(b);
  int count = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t va = 0, vb = 0;
      std::memcpy(&va, pa + y * stride + x * 4, 4);
      std::memcpy(&vb, pb + y * stride + x * 4, 4);
      // The top byte of a CAIRO_FORMAT_RGB24 pixel is unused and may hold anything, so it is
      // masked off before comparing.
      count += (va & 0x00FFFFFF) != (vb & 0x00FFFFFF) ? 1 : 0;
    }
  }
  return count;
}

// `rgb` must have a zero top byte, because pixels are cut to 24 bits before the comparison. Only
// exact matches count: pixels on a ring's antialiased edge, blended with what lies beneath, are
// left out.
int pixelsOf(cairo_surface_t* surface, std::uint32_t rgb) {
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int count = 0;
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
      std::uint32_t v = 0;
      std::memcpy(&v, data + y * stride + x * 4, 4);
      count += (v & 0x00FFFFFF) == rgb ? 1 : 0;
    }
  }
  return count;
}

// The focus ring moving between controls in layers of their own and in their parent's, shown
// and hidden: painting only the damage gives every pixel a full paint gives.
TEST(FocusRingDamage, DamagedPaintsEqualFullPaintsAsTheFocusMoves) {
  ui::testing::Harness h({300, 200});
  std::vector<std::string> log;
  const auto stop = [](ui::Radii radii, float offset) {
    return ui::Focusable(
        {.onActivate = [] {}, .radii = radii, .ringOffset = offset, .ringColor = 0xFF7D5260u},
        ui::DecoratedBox({.color = 0xFFE8DEF8u, .radii = radii}, ui::SizedBox(60, 40)));
  };
  // Four stops: the first and the last paint into the layer around them, the second sits directly
  // inside a repaint boundary, and the third has 4 of padding between it and its boundary.
  h.show(ui::Align(
      ui::Alignment::topLeft(),
      ui::Padding(
          ui::Insets::all(10),
          ui::Column(
              {ui::Row(
                   {stop(ui::Radii::all(20), 2), ui::RepaintBoundary(stop(ui::Radii::all(8), 2)),
                    ui::RepaintBoundary(ui::Padding(ui::Insets::all(4), stop(ui::Radii{}, -2)))},
                   {.spacing = 8}),
               ui::SizedBox::height(10), stop(ui::Radii::all(4), 2)},
              {.mainAxisSize = ui::MainAxisSize::min}))));

  ParagraphCache paragraphs{[](const VlParagraphDesc&) { return nullptr; }};
  const CairoRasterizer rasterizer(paragraphs);
  DamageTracker tracker(paragraphs);
  LayerStore layers;
  CairoSurfacePtr incremental(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 300, 200));
  // The order matters: the tracker looks at the layers just accepted, and layers are forgotten
  // only after both paints have read them. The result is the number of pixels where the two
  // surfaces disagree, so 0 is a pass.
  const auto present = [&] {
    layers.accept(h.runner.displayList());
    const FrameDamage& damage = tracker.update(layers, 1.0);
    paint(incremental.get(), rasterizer, layers, &damage);
    CairoSurfacePtr full(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 300, 200));
    paint(full.get(), rasterizer, layers, nullptr);
    layers.forgetUndrawn();
    return differingPixels(incremental.get(), full.get());
  };
  EXPECT_EQ(present(), 0);
  // Around twice, Shift+Tab back, then a press hides the ring and a Tab brings it back.
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("Tab " + std::to_string(i + 1));
    h.key(ui::Key::tab);
    h.frame();
    EXPECT_EQ(present(), 0);
    // Two surfaces without a ring would be equal too, so this makes sure that the ring colour is
    // really there.
    EXPECT_GT(pixelsOf(incremental.get(), 0x7D5260), 20) << "no ring drawn";
  }
  h.key(ui::Key::tab, ui::KeyModifiers::shift);
  h.frame();
  EXPECT_EQ(present(), 0);
  // The content ends at x = 10 + 60 + 8 + 60 + 8 + 68 = 214 and y = 10 + 48 + 10 + 40 = 108, so
  // this point is in the window but on no control.
  h.tap(290, 190);
  EXPECT_EQ(present(), 0);
  EXPECT_EQ(pixelsOf(incremental.get(), 0x7D5260), 0) << "a ring left after the press";
  h.key(ui::Key::tab);
  h.frame();
  EXPECT_EQ(present(), 0);
}

}  // namespace
}  // namespace engine
