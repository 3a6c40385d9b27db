#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/product/logic/fps_meter.h"
#include "app/product/ui/frame_time_graph.h"
#include "engine/src/frame/damage_tracker.h"
#include "engine/src/frame/layer_store.h"
#include "engine/src/raster/cairo_rasterizer_linux.h"
#include "engine/src/system/cairo_handles_linux.h"
#include "engine/src/text/paragraph_cache.h"
#include "ui/core/paint_context.h"

namespace {

// The graph at its largest in a 1100 x 760 window: a 580 x 160 plot.
constexpr ui::Rect kPlot{0, 0, 580, 160};
constexpr double kExpectedUs = 1e6 / 360;
const app::product::FrameTimeGraphColors kColors{0xFF3D5AFEu, 0xFFBA1A1Au, 0xFF45464Fu, 0xFFC6C5D0u,
                                                 0xFF767680u};

// Three seconds at 360 Hz, with a late frame now and then.
std::vector<app::product::FrameSample> window360() {
  std::vector<app::product::FrameSample> samples;
  std::int64_t t = 0;
  for (int i = 0; i < 1080; ++i) {
    const std::int64_t interval = i % 97 == 0 ? 5'556 : 2'778;
    t += interval;
    samples.push_back({t, interval});
  }
  return samples;
}

// What the graph would send with one mark per frame: the comparison for merging into slots.
void paintEveryFrame(ui::PaintContext& context, const std::vector<app::product::FrameSample>& s) {
  const std::int64_t newest = s.back().timestampUs;
  const double scaleUs = 3 * kExpectedUs;
  for (const auto& sample : s) {
    const auto x = static_cast<float>(kPlot.width *
                                      (1 - static_cast<double>(newest - sample.timestampUs) / 3e6));
    const auto h = static_cast<float>(
        kPlot.height * std::min(1.0, static_cast<double>(sample.intervalUs) / scaleUs));
    context.fillRRect(
        {x, kPlot.height - h, 1, h}, {},
        static_cast<double>(sample.intervalUs) > 1.5 * kExpectedUs ? kColors.late : kColors.mark);
  }
}

// Recording the graph's commands for one frame at a device scale (range / 100).
void BM_FrameTimeGraphRecord(benchmark::State& state) {
  const float ratio = static_cast<float>(state.range(0)) / 100;
  const auto samples = window360();
  std::vector<VlCommand> commands;
  app::product::FrameTimeSweep columns;
  for (auto _ : state) {
    commands.clear();
    ui::PaintContext context(commands);
    app::product::paintFrameTimes(context, kPlot, samples, kExpectedUs, ratio, kColors, columns);
    benchmark::DoNotOptimize(commands.data());
  }
  state.counters["commands"] = static_cast<double>(commands.size());
}
BENCHMARK(BM_FrameTimeGraphRecord)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// Rasterising the graph's layer with Cairo: merged into slots (1) or one mark per frame
// (0), at scale 1.
void BM_FrameTimeGraphRaster(benchmark::State& state) {
  const bool merged = state.range(0) != 0;
  const auto samples = window360();
  std::vector<VlCommand> commands;
  app::product::FrameTimeSweep columns;
  ui::PaintContext context(commands);
  if (merged)
    app::product::paintFrameTimes(context, kPlot, samples, kExpectedUs, 1, kColors, columns);
  else
    paintEveryFrame(context, samples);
  engine::ParagraphCache paragraphs([](const VlParagraphDesc&) { return nullptr; });
  engine::CairoRasterizer rasterizer(paragraphs);
  engine::CairoSurfacePtr surface(cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, static_cast<int>(kPlot.width), static_cast<int>(kPlot.height) + 1));
  engine::CairoPtr cairo(cairo_create(surface.get()));
  for (auto _ : state) {
    rasterizer.paint(cairo.get(), commands, 1.0);
    cairo_surface_flush(surface.get());
  }
  state.counters["commands"] = static_cast<double>(commands.size());
}
BENCHMARK(BM_FrameTimeGraphRaster)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// One frame of the graph at 360 Hz as the engine pays for it: a new frame into the meter, the
// graph's layer recorded when a slot changed, its damage found and only that painted, at a
// device scale (range / 100). The window stays full, a frame late now and then.
void BM_FrameTimeGraphFrame360(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0)) / 100;
  constexpr std::uint64_t kLayer = 7;
  app::product::FpsMeter meter;
  meter.setRefreshRate(360);
  app::product::FrameTimeSweep sweep;
  std::vector<VlCommand> commands;
  engine::LayerStore layers;
  engine::ParagraphCache paragraphs([](const VlParagraphDesc&) { return nullptr; });
  engine::DamageTracker tracker(paragraphs);
  engine::CairoRasterizer rasterizer(paragraphs);
  engine::CairoSurfacePtr surface(cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil((kPlot.width + 40) * scale)),
      static_cast<int>(std::ceil((kPlot.height + 40) * scale))));
  engine::CairoPtr cairo(cairo_create(surface.get()));
  std::int64_t t = 1'000'000;
  std::int64_t frame = 0;
  const auto next = [&] {
    ++frame;
    t += frame % 97 == 0 ? 5'556 : 2'778;
    meter.addFrame(t);
    commands.clear();
    // As the graph does: recorded again only when a slot it shows changed.
    const std::size_t count =
        app::product::graphSlotsFor(kPlot.width, static_cast<float>(scale)).count;
    if (sweep.update(meter.samples(), count)) {
      VlCommand define{};
      define.kind = VL_BEGIN_LAYER;
      define.layer = kLayer;
      define.version = static_cast<std::uint64_t>(frame);
      commands.push_back(define);
      ui::PaintContext context(commands);
      app::product::paintFrameTimes(context, kPlot, meter.samples(), kExpectedUs,
                                    static_cast<float>(scale), kColors, sweep);
      VlCommand end{};
      end.kind = VL_END_LAYER;
      commands.push_back(end);
    }
    VlCommand draw{};
    draw.kind = VL_DRAW_LAYER;
    draw.layer = kLayer;
    draw.x0 = 20.5f;
    draw.y0 = 20;
    commands.push_back(draw);
    layers.accept(commands);
    const engine::FrameDamage& damage = tracker.update(layers, scale);
    std::int64_t pixels = 0;
    if (damage.full) {
      rasterizer.paint(cairo.get(), layers.topLevel(), scale, engine::RasterScope{&layers, {}, {}});
      pixels = cairo_image_surface_get_width(surface.get()) *
               static_cast<std::int64_t>(cairo_image_surface_get_height(surface.get()));
    } else if (!damage.rects.empty()) {
      rasterizer.paint(cairo.get(), layers.topLevel(), scale,
                       engine::RasterScope{&layers, {}, damage.rects});
      for (const engine::DeviceRect& r : damage.rects)
        pixels += static_cast<std::int64_t>(r.width) * r.height;
    }
    layers.forgetUndrawn();
    cairo_surface_flush(surface.get());
    return pixels;
  };
  for (int i = 0; i < 1200; ++i)  // more than the three seconds the graph holds
    next();
  std::int64_t pixels = 0;
  for (auto _ : state)
    pixels += next();
  state.counters["pixels/frame"] =
      benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameTimeGraphFrame360)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
