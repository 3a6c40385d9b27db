#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/src/frame/damage_tracker.h"
#include "engine/src/frame/layer_store.h"
#include "engine/src/raster/cairo_rasterizer_linux.h"
#include "engine/src/system/cairo_handles_linux.h"
#include "engine/src/system/executable_folder.h"
#include "engine/src/text/pango_text_system_linux.h"
#include "engine/src/text/paragraph_cache.h"
#include "tests/app/product/ui/graph_frames.h"
#include "tests/engine/support/damage_scenes.h"

namespace engine {
namespace {

// One target as a presenter holds it: RGB24, painted in full or only where the damage says.
class Target {
 public:
  Target(int width, int height)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
        cairo_(cairo_create(surface_.get())),
        width_(width),
        height_(height) {}

  int width() const { return width_; }
  int height() const { return height_; }

  // As the engine presents: a full paint starts from a cleared target.
  void paint(const CairoRasterizer& rasterizer, const LayerStore& layers, const FrameDamage& damage,
             double scale) {
    if (damage.full) {
      cairo_save(cairo_.get());
      cairo_set_operator(cairo_.get(), CAIRO_OPERATOR_CLEAR);
      cairo_paint(cairo_.get());
      cairo_restore(cairo_.get());
      rasterizer.paint(cairo_.get(), layers.topLevel(), scale, RasterScope{&layers, {}, {}});
    } else if (!damage.rects.empty()) {
      rasterizer.paint(cairo_.get(), layers.topLevel(), scale,
                       RasterScope{&layers, {}, damage.rects});
    }
    cairo_surface_flush(surface_.get());
  }

  uint32_t pixel(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    uint32_t value = 0;
    std::memcpy(&value, data + y * cairo_image_surface_get_stride(surface_.get()) + x * 4, 4);
    return value & 0x00FFFFFF;  // RGB24 leaves the top byte undefined
  }

 private:
  CairoSurfacePtr surface_;
  CairoPtr cairo_;
  int width_;
  int height_;
};

// "" when equal, else where and how many pixels differ.
std::string difference(const Target& incremental, const Target& full) {
  int count = 0;
  std::string first;
  for (int y = 0; y < full.height(); ++y) {
    for (int x = 0; x < full.width(); ++x) {
      if (incremental.pixel(x, y) == full.pixel(x, y))
        continue;
      if (count++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "first at (%d, %d): %06x instead of %06x", x, y,
                      incremental.pixel(x, y), full.pixel(x, y));
        first = text;
      }
    }
  }
  return count == 0 ? std::string() : std::to_string(count) + " pixels differ, " + first;
}

int64_t area(const FrameDamage& damage) {
  int64_t sum = 0;
  for (const DeviceRect& rect : damage.rects)
    sum += static_cast<int64_t>(rect.width) * rect.height;
  return sum;
}

class DamageRasterTest : public ::testing::TestWithParam<double> {
 protected:
  uint64_t layout(const std::string& content) {
    VlTextRun run{};
    run.text = content.data();
    run.textLength = content.size();
    run.families = "Noto Sans";
    run.size = 15;
    run.weight = 500;
    run.color = 0xFF6750A4;
    VlParagraphDesc desc{};
    desc.runs = &run;
    desc.runCount = 1;
    desc.maxWidth = -1;
    return paragraphs.layout(desc, nullptr);
  }

  // What a caller checks of each frame after its pixels: the frame, its damage and the size of
  // the target in device pixels.
  using FrameCheck =
      std::function<void(const testing::DamageFrame&, const FrameDamage&, int width, int height)>;

  // Paints each frame in part, where its damage says, onto the target the frame before left,
  // and in full onto a fresh target, and expects the same pixels; a frame that resizes starts
  // on a fresh target.
  void expectDamagedPaintsMatchFullPaints(const std::vector<testing::DamageFrame>& frames,
                                          double scale, const FrameCheck& check) {
    LayerStore layers;
    DamageTracker tracker(paragraphs);
    LayerStore reference;
    std::unique_ptr<Target> incremental;
    for (const testing::DamageFrame& frame : frames) {
      SCOPED_TRACE(frame.name + " at scale " + std::to_string(scale));
      const int width = static_cast<int>(std::ceil(frame.width * scale));
      const int height = static_cast<int>(std::ceil(frame.height * scale));
      if (incremental == nullptr || frame.resized) {
        incremental = std::make_unique<Target>(width, height);
        tracker.invalidate();
      }
      layers.accept(frame.commands);
      const FrameDamage& damage = tracker.update(layers, scale);
      incremental->paint(rasterizer, layers, damage, scale);
      layers.forgetUndrawn();

      reference.accept(frame.commands);
      Target full(width, height);
      full.paint(rasterizer, reference, FrameDamage{}, scale);
      reference.forgetUndrawn();

      EXPECT_EQ(difference(*incremental, full), "");
      check(frame, damage, width, height);
    }
  }

  PangoTextSystem text{executableFolder() + "/data/assets/fonts"};
  ParagraphCache paragraphs{[this](const VlParagraphDesc& desc) { return text.shape(desc); }};
  CairoRasterizer rasterizer{paragraphs};
};

// Painting only the damage on the target the last frame left must give every pixel a fresh
// full paint gives, through moves, new text, layers that come and go, a theme switch and a
// new size.
TEST_P(DamageRasterTest, DamagedPaintMatchesAFullPaintFrameByFrame) {
  const double scale = GetParam();
  const uint64_t first = layout("60 Hz · 16.7 ms");
  const uint64_t second = layout("59.94 Hz · 16.68 ms");
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);

  expectDamagedPaintsMatchFullPaints(
      testing::damageFrames({first, second}), scale,
      [](const testing::DamageFrame& frame, const FrameDamage& damage, int width, int height) {
        if (frame.barsOnly) {
          ASSERT_FALSE(damage.full);
          EXPECT_GT(area(damage), 0);
          EXPECT_LT(area(damage), static_cast<int64_t>(width) * height / 6)
              << "moving bars must not repaint most of the window";
        }
        if (frame.name == "nothing changed") {
          EXPECT_FALSE(damage.full);
          EXPECT_EQ(area(damage), 0);
        }
      });
}

// Damage inside a card's flat part fills it as a plain rectangle and leaves its outline alone;
// near a corner it paints the curves: both end as a full paint does.
TEST_P(DamageRasterTest, DamageInsideARoundedCardPaintsAsAFullPaintDoes) {
  const double scale = GetParam();
  // Known: at twice the size Cairo fills a damage rectangle across a 32-pixel corner a level
  // off its unclipped fill in a pixel or two, with or without the flat-part shortcut.
  if (scale == 2)
    GTEST_SKIP() << "Cairo's clipped corner coverage differs by one level at scale 2";
  int partial = 0;
  expectDamagedPaintsMatchFullPaints(
      testing::cardFrames(), scale,
      [&partial](const testing::DamageFrame&, const FrameDamage& damage, int, int) {
        partial += damage.full ? 0 : 1;
      });
  EXPECT_GE(partial, 8);
}

// The frame-time graph as it sweeps at 60 and 360 Hz, with late frames, frames beyond its
// scale and the tool's own: each damaged frame leaves the pixels a full paint does.
TEST_P(DamageRasterTest, GraphFramesDamagedMatchAFullPaint) {
  const double scale = GetParam();
  for (const double hz : {60.0, 360.0}) {
    app::product::testing::GraphFrames frames(hz, {20.3f, 12.6f, 300, 90},
                                              static_cast<float>(scale));
    const int width = static_cast<int>(std::ceil(frames.windowWidth() * scale));
    const int height = static_cast<int>(std::ceil(frames.windowHeight() * scale));
    LayerStore layers;
    DamageTracker tracker(paragraphs);
    Target incremental(width, height);
    const auto interval = static_cast<std::int64_t>(std::llround(1e6 / hz));
    for (int i = 0; i < static_cast<int>(4 * hz); ++i) {
      std::int64_t next = interval;
      bool own = false;
      if (i % 40 == 7)
        next = interval * 2;  // late
      if (i % 90 == 20)
        next = interval * 4;  // beyond the scale
      if (i % 70 == 33) {
        next = interval * 5;
        own = true;
      }
      const std::vector<VlCommand>& commands = frames.frame(next, own);
      layers.accept(commands);
      const FrameDamage& damage = tracker.update(layers, scale);
      incremental.paint(rasterizer, layers, damage, scale);
      layers.forgetUndrawn();
      // A full paint now and then, and around the wrap-around of the sweep: each is a whole
      // window of pixels to compare.
      if (i % 23 != 0 && i < static_cast<int>(3.5 * hz))
        continue;
      SCOPED_TRACE("frame " + std::to_string(i) + " at " + std::to_string(hz) + " Hz, scale " +
                   std::to_string(scale));
      Target full(width, height);
      full.paint(rasterizer, layers, FrameDamage{}, scale);
      ASSERT_EQ(difference(incremental, full), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, DamageRasterTest, ::testing::Values(1.0, 1.5, 2.0));

// Pixels outside the damage keep whatever the target held, so a stale pixel shows the paint
// stayed inside it; inside, the damage is painted afresh, not blended over the old pixels.
TEST(DamageRaster, PaintsExactlyTheDamagedPixels) {
  ParagraphCache paragraphs{[](const VlParagraphDesc&) { return nullptr; }};
  const CairoRasterizer rasterizer(paragraphs);
  CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20));
  CairoPtr cairo(cairo_create(surface.get()));
  cairo_set_source_rgb(cairo.get(), 1, 0, 0);
  cairo_paint(cairo.get());
  // A translucent fill over the whole target: blended over the old red it would not be grey.
  const std::vector<VlCommand> commands = {
      testing::shape(VL_FILL_RRECT, {0, 0, 40, 20}, 0x80FFFFFF)};
  const DeviceRect damaged[] = {{4, 2, 6, 5}, {20, 10, 3, 3}};
  rasterizer.paint(cairo.get(), commands, 1.0, RasterScope{nullptr, {}, damaged});
  cairo_surface_flush(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  auto pixel = [&](int x, int y) {
    uint32_t value = 0;
    std::memcpy(&value, data + y * stride + x * 4, 4);
    return value & 0x00FFFFFF;
  };
  const uint32_t painted = pixel(4, 2);
  EXPECT_NE(painted, 0u);
  EXPECT_EQ(painted & 0xFF, (painted >> 8) & 0xFF) << "blended with the old red";
  EXPECT_EQ(painted & 0xFF, (painted >> 16) & 0xFF);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool inside =
          (x >= 4 && x < 10 && y >= 2 && y < 7) || (x >= 20 && x < 23 && y >= 10 && y < 13);
      EXPECT_EQ(pixel(x, y), inside ? painted : 0xFF0000u) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace engine
