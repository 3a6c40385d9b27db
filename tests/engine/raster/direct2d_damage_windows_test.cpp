#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/src/frame/damage_tracker.h"
#include "engine/src/frame/layer_store.h"
#include "engine/src/raster/direct2d_rasterizer_windows.h"
#include "engine/src/raster/display_list_walk.h"
#include "engine/src/system/executable_folder.h"
#include "engine/src/text/direct_write_text_system_windows.h"
#include "engine/src/text/paragraph_cache.h"
#include "tests/engine/support/damage_scenes.h"
#include "tests/engine/support/golden_scenes.h"
#include "tests/engine/support/offscreen_target_windows.h"

namespace engine {
namespace {

using testing::define;
using testing::draw;
using testing::OffscreenTarget;
using testing::paragraph;
using testing::shape;
using testing::simple;

constexpr uint64_t kBars = 1;
constexpr uint64_t kLabel = 2;
constexpr uint64_t kOverlay = 3;

// One frame of an app that retains its layers: what it submits, and the target's size.
struct Frame {
  std::vector<VlCommand> commands;
  int width = 0;
  int height = 0;
};

class Direct2DDamageTest : public ::testing::Test {
 protected:
  ~Direct2DDamageTest() override {
    for (const uint64_t handle : handles_)
      paragraphs.release(handle);
  }

  uint64_t text(const std::string& content, uint32_t color, float size) {
    VlTextRun run{};
    run.text = content.data();
    run.textLength = content.size();
    run.size = size;
    run.weight = 800;
    run.color = color;
    VlParagraphDesc desc{};
    desc.runs = &run;
    desc.runCount = 1;
    desc.maxWidth = -1;
    VlParagraphMetrics metrics{};
    const uint64_t handle = paragraphs.layout(desc, &metrics);
    handles_.push_back(handle);
    return handle;
  }

  // The moving bars, a number that changes, an overlay that comes and goes, everything
  // redefined in new colours, then a new size: the cases where retained pixels could go stale.
  std::vector<Frame> frames() {
    struct Step {
      float barsX;
      const char* number;
      bool overlay;
      int colours;  // bumps every layer's version and colours
      int width;
      int height;
    };
    const Step kSteps[] = {
        {0, "59", false, 0, 240, 160},      {7.5f, "59", false, 0, 240, 160},
        {15.25f, "60", false, 0, 240, 160}, {23, "60", true, 0, 240, 160},
        {30.5f, "61", true, 0, 240, 160},   {38, "61", false, 0, 240, 160},
        {38, "61", false, 0, 240, 160},     {45.75f, "58", false, 1, 240, 160},
        {53, "58", false, 1, 200, 180},     {61.5f, "57", true, 1, 200, 180},
    };
    std::vector<Frame> result;
    int colours = -1;
    std::string number;
    bool overlayDefined = false;
    uint64_t version = 0;
    for (const Step& step : kSteps) {
      Frame frame{{}, step.width, step.height};
      std::vector<VlCommand>& c = frame.commands;
      const uint32_t ink = step.colours == 0 ? 0xFF3050C0u : 0xFFC03050u;
      const uint32_t paper = step.colours == 0 ? testing::kPaper : 0xFF202428u;
      const bool redefine = step.colours != colours;
      ++version;
      if (redefine) {
        c.push_back(define(kBars, version));
        for (const float x : {0.0f, 14.0f, 28.0f, 42.0f})
          c.push_back(shape(VL_FILL_RRECT, {x, 10, 9, 120}, ink, {3, 3, 3, 3}));
        c.push_back(simple(VL_END_LAYER));
      }
      if (redefine || step.number != number) {
        c.push_back(define(kLabel, version));
        c.push_back(paragraph(text(step.number, ink, 30.5f), 0, 0));
        c.push_back(testing::line(0, 44, 60, 44, 1, ink));
        c.push_back(simple(VL_END_LAYER));
        number = step.number;
      }
      if (step.overlay && (redefine || !overlayDefined)) {
        c.push_back(define(kOverlay, version));
        c.push_back(shape(VL_FILL_RRECT, {0, 0, 90, 50}, 0xC0000000u, {8, 8, 8, 8}));
        c.push_back(shape(VL_STROKE_RRECT, {4, 4, 82, 42}, 0xFFFFFFFFu, {6, 6, 6, 6}, 1.5f));
        c.push_back(simple(VL_END_LAYER));
      }
      overlayDefined = step.overlay;
      colours = step.colours;
      c.push_back(shape(VL_FILL_RRECT, {0, 0, 400, 400}, paper));
      c.push_back(draw(kBars, step.barsX, 0));
      c.push_back(draw(kLabel, 70.25f, 40.5f));
      if (step.overlay)
        c.push_back(draw(kOverlay, 30, 60));
      result.push_back(std::move(frame));
    }
    return result;
  }

  // Painting only the damage onto the pixels of the frame before must leave exactly the pixels
  // a paint of the whole frame leaves, frame after frame. Returns how many frames were painted
  // in part.
  int expectDamagePaintEqualsFullPaint(const std::vector<Frame>& run, double scale) {
    LayerStore layers;
    DamageTracker tracker(paragraphs);
    std::unique_ptr<OffscreenTarget> retained;
    int frameIndex = 0;
    int partial = 0;
    for (const Frame& frame : run) {
      SCOPED_TRACE(frameIndex++);
      const int width = static_cast<int>(frame.width * scale);
      const int height = static_cast<int>(frame.height * scale);
      if (retained == nullptr || retained->width() != width || retained->height() != height) {
        retained = std::make_unique<OffscreenTarget>(width, height);
        tracker.invalidate();
      }
      if (!retained->valid()) {
        ADD_FAILURE() << "no Direct3D device";
        return partial;
      }
      layers.accept(frame.commands);
      const FrameDamage& damage = tracker.update(layers, scale);
      ID2D1DeviceContext* context = retained->resume();
      if (damage.full || !damage.rects.empty()) {
        RasterScope scope{&layers, {}, {}};
        if (!damage.full) {
          scope.damage = damage.rects;
          ++partial;
        }
        rasterizer.paint(context, layers.topLevel(), static_cast<float>(scale), scope);
      }
      const RenderedImage incremental = retained->read();

      OffscreenTarget fresh(width, height);
      rasterizer.paint(fresh.begin(), layers.topLevel(), static_cast<float>(scale),
                       RasterScope{&layers, {}, {}});
      const RenderedImage full = fresh.read();
      layers.forgetUndrawn();

      EXPECT_EQ(incremental.width, full.width);
      if (incremental.width != full.width || incremental.height != full.height)
        continue;
      int differing = 0;
      int firstX = -1;
      int firstY = -1;
      for (int y = 0; y < full.height; ++y) {
        for (int x = 0; x < full.width; ++x) {
          if (incremental.pixel(x, y) != full.pixel(x, y) && differing++ == 0) {
            firstX = x;
            firstY = y;
          }
        }
      }
      EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY;
    }
    return partial;
  }

  DirectWriteTextSystem textSystem{executableFolder() + "\\data\\assets\\fonts"};
  ParagraphCache paragraphs{[this](const VlParagraphDesc& desc) { return textSystem.shape(desc); }};
  Direct2DRasterizer rasterizer{paragraphs};

 private:
  std::vector<uint64_t> handles_;
};

TEST_F(Direct2DDamageTest, DamagePaintEqualsFullPaintFrameAfterFrame) {
  for (const double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    // Most frames must really have been painted in part, or the test proves nothing.
    EXPECT_GE(expectDamagePaintEqualsFullPaint(frames(), scale), 5);
  }
}

// Damage inside a card's flat part fills it as a plain rectangle and leaves its outline alone.
TEST_F(Direct2DDamageTest, DamageInsideARoundedCardPaintsAsAFullPaintDoes) {
  std::vector<Frame> run;
  for (testing::DamageFrame& frame : testing::cardFrames()) {
    run.push_back(Frame{std::move(frame.commands), static_cast<int>(frame.width),
                        static_cast<int>(frame.height)});
  }
  for (const double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    EXPECT_GE(expectDamagePaintEqualsFullPaint(run, scale), 8);
  }
}

// The scenes every rasteriser plays, among them content scrolled out of its clip that lies
// under a damaged area: a clip that misses the damage entirely must still hide it.
TEST_F(Direct2DDamageTest, SharedDamageScenesPaintAsAFullPaintDoes) {
  const uint64_t first = text("60 Hz", 0xFF1A1B20u, 14);
  const uint64_t second = text("59.94 Hz", 0xFF1A1B20u, 14);
  std::vector<Frame> shared;
  for (testing::DamageFrame& frame : testing::damageFrames({first, second}))
    shared.push_back(Frame{std::move(frame.commands), static_cast<int>(frame.width),
                           static_cast<int>(frame.height)});
  for (const double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    EXPECT_GE(expectDamagePaintEqualsFullPaint(shared, scale), 5);
  }
}

}  // namespace
}  // namespace engine
