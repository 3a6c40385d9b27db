#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/app_abi.h"

// The toolkit frame benchmarks' shared part: a home-screen-sized tree (about 150 views, 112
// render boxes) in which a per-frame ticker changes a provider that two views watch, so two
// views are rebuilt at every frame; and the loop that times frames on given engine services.
namespace bench {

// Runs warm-up frames, then one frame per iteration; reports p50, p99 and the heap
// allocations per frame.
void runUiFrames(benchmark::State& state, const VelistoEngineServices& services);

// Heap allocations made by this process so far (the benchmark replaces operator new).
std::int64_t heapAllocations();

}  // namespace bench
