#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/product/logic/fps_meter.h"
#include "app/product/ui/frame_time_graph.h"
#include "engine/src/raster/cairo_handles_linux.h"
#include "engine/src/raster/cairo_rasterizer_linux.h"
#include "engine/src/text/paragraph_cache.h"
#include "ui/core/paint_context.h"

namespace {

// The graph at its largest in a 1100 x 760 window: a 580 x 160 plot.
constexpr ui::Rect kPlot{0, 0, 580, 160};
constexpr double kExpectedUs = 1e6 / 360;
const app::product::FrameTimeGraphColors kColors{0xFF3D5AFEu, 0xFFBA1A1Au, 0xFF45464Fu,
                                                 0xFFC6C5D0u};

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

}  // namespace
