#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/product/di/fps_provider.h"

namespace {

// One frame of the meter's work as the screens do it: tick, then the three statistics.
void BM_FpsTickAndStatistics(benchmark::State& bench) {
  const auto hz = bench.range(0);
  const std::int64_t intervalUs = 1'000'000 / hz;
  state::Container container;
  auto& controller = container.notifier(app::product::fpsProvider);
  std::int64_t t = 0;
  // Fill the three-second window first: steady state is what runs for hours.
  for (int i = 0; i < hz * 4; ++i)
    controller.tick(t += intervalUs);
  for (auto _ : bench) {
    controller.tick(t += intervalUs);
    const auto now = controller.lastElapsedUs();
    benchmark::DoNotOptimize(controller.meter().fpsAt(now));
    benchmark::DoNotOptimize(controller.meter().avgFrameMsAt(now));
    benchmark::DoNotOptimize(controller.meter().worstFrameMs());
  }
  bench.counters["samples"] = static_cast<double>(controller.meter().samples().size());
}
BENCHMARK(BM_FpsTickAndStatistics)->Arg(60)->Arg(240)->Arg(360);

}  // namespace
