#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "app/product/logic/rate_estimator.h"

namespace {

// One add and one estimate per frame, as the measurement does it, on a jittered stream.
void BM_RateEstimatorAdd(benchmark::State& bench) {
  const auto hz = bench.range(0);
  const bool counted = bench.range(1) != 0;
  const double periodUs = 1e6 / static_cast<double>(hz);
  // The jitter drawn up front, so the loop measures the estimator and not the generator.
  std::mt19937_64 random(1);
  std::normal_distribution<double> jitter(0, periodUs / 20);
  std::vector<double> offsets(4096);
  for (auto& offset : offsets)
    offset = jitter(random);
  app::product::RateEstimator estimator;
  std::int64_t frame = 0;
  std::int64_t last = 0;
  auto next = [&] {
    const auto t = static_cast<std::int64_t>(static_cast<double>(frame) * periodUs +
                                             offsets[static_cast<std::size_t>(frame) % 4096]);
    ++frame;
    last = std::max(last, t);
    return last;
  };
  // Warm: ten seconds' worth first, which is what runs for hours.
  for (int i = 0; i < hz * 10; ++i)
    estimator.add(next(), counted ? 1 : 0);
  for (auto _ : bench) {
    estimator.add(next(), counted ? 1 : 0);
    benchmark::DoNotOptimize(estimator.estimate());
  }
}
BENCHMARK(BM_RateEstimatorAdd)->Args({60, 0})->Args({60, 1})->Args({500, 0})->Args({500, 1});

}  // namespace
