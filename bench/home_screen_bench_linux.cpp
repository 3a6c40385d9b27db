#include <benchmark/benchmark.h>

#include <time.h>
#include <algorithm>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/product/di/display_info_provider.h"
#include "engine/headless_engine.h"
#include "engine/src/system/executable_folder.h"
#include "tools/snapshot/headless_product.h"
#include "ui_home_scene.h"

namespace {

// The product's real home screen on the headless engine (Pango text with its cache), warmed up
// for a little over three seconds of 60 Hz frames, as it runs once the window is open: the
// meter's window, and the graph drawn from it, is full, so no list grows any more.
struct HomeScreen {
  engine::HeadlessEngine engine{engine::executableFolder() + "/../data/assets"};
  std::int64_t t = 10'000'000;

  explicit HomeScreen(float scale = 1, float width = 1100, float height = 760,
                      std::int64_t period = 16'667, bool rasterise = false)
      : periodUs(period) {
    tools::snapshot::startHeadlessProduct(
        engine,
        {app::product::displayInfoProvider.overrideWithValue(
            app::product::DisplayInfo{1920, 1080, 60, {60, 75, 120, 144}})},
        width, height, scale);
    engine.rasteriseFrames(rasterise);
    for (int i = 0; i < 200; ++i)
      frame();
  }
  void frame() { engine.beginFrame(t += periodUs); }
  std::int64_t periodUs;
};

void report(benchmark::State& state, std::vector<double>& samples, const char* unit) {
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double q) {
    return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))];
  };
  state.counters[std::string("p50_") + unit] = at(0.5);
  state.counters[std::string("p99_") + unit] = at(0.99);
  state.counters[std::string("max_") + unit] = samples.back();
}

// Main-thread work of one frame, each `interval()` µs after the last: tick, rebuild of the
// watching views, layout, paint into the display list and its hand-over to the engine.
template <class Interval>
void measureFrames(benchmark::State& state, Interval interval) {
  HomeScreen screen;
  std::vector<double> us;
  us.reserve(1 << 16);
  const std::int64_t before = bench::heapAllocations();
  for (auto _ : state) {
    const std::int64_t at = screen.t += interval();
    const auto start = std::chrono::steady_clock::now();
    screen.engine.beginFrame(at);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::heapAllocations() - before) / static_cast<double>(us.size());
  state.counters["commands"] = static_cast<double>(screen.engine.lastFrame().size());
  report(state, us, "us");
}

// Steady 60 Hz.
void BM_HomeScreenFrame(benchmark::State& state) {
  measureFrames(state, [] { return std::int64_t{16'667}; });
}
BENCHMARK(BM_HomeScreenFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Frame times that wander by up to 0.4 ms, as a real display's do: the measured figures change
// now and then and their section is rebuilt.
void BM_HomeScreenFrameJitter(benchmark::State& state) {
  std::uint32_t seed = 12345;
  measureFrames(state, [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return 16'467 + static_cast<std::int64_t>(seed >> 23) % 400;
  });
}
BENCHMARK(BM_HomeScreenFrameJitter)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Cairo rasterisation of the home screen's real display list at 1100 x 760, scale 1. Each render
// makes a fresh surface and copies the pixels out, so this is an upper bound; the window reuses
// its surface (BM_RasterHomeScreen measures that path, also at 1.5).
void BM_HomeScreenRaster(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0)) / 100.0;
  HomeScreen screen(static_cast<float>(scale));
  engine::RenderOptions options;
  options.width = 1100;
  options.height = 760;
  options.scale = scale;
  std::vector<double> ms;
  for (auto _ : state) {
    screen.frame();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(screen.engine.render(screen.engine.lastFrame(), options));
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  report(state, ms, "ms");
}
BENCHMARK(BM_HomeScreenRaster)->Arg(100)->Iterations(300)->Unit(benchmark::kMillisecond);

// A whole steady frame of the largest window, 3840 x 2160 device pixels at 200 % (1920 x 1080
// logical), at 144 Hz: the app's frame, the damage found and only that painted on a target that
// keeps the last frame, as the window does before its present. CPU time of the thread.
void BM_HomeScreenSteadyFrame4K(benchmark::State& state) {
  HomeScreen screen(2, 1920, 1080, 6'944, true);
  std::vector<double> ms;
  ms.reserve(1 << 16);
  std::uint64_t pixels = 0;
  const std::int64_t before = bench::heapAllocations();
  for (auto _ : state) {
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    screen.frame();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    ms.push_back(static_cast<double>(end.tv_sec - start.tv_sec) * 1e3 +
                 static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e6);
    pixels += screen.engine.lastPaintedPixels();
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::heapAllocations() - before) / static_cast<double>(ms.size());
  state.counters["painted_pixels"] = static_cast<double>(pixels) / static_cast<double>(ms.size());
  report(state, ms, "ms");
}
BENCHMARK(BM_HomeScreenSteadyFrame4K)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace
