#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "engine/app_abi.h"
#include "ui_home_scene.h"

namespace {

// Engine services that lay text out with a fixed metric: the cost measured is the toolkit's
// (rebuild, layout, paint into the list), not text shaping, which the engine's bench covers.
struct BenchEngine {
  VelistoEngineServices services{};
  std::uint64_t next = 1;

  BenchEngine() {
    services.abiVersion = VELISTO_APP_ABI_VERSION;
    services.engine = this;
    services.requestFrame = [](void*) {};
    services.submitFrame = [](void*, const VlCommand*, size_t) {};
    services.layoutParagraph = [](void* e, const VlParagraphDesc* d, VlParagraphMetrics* m) {
      const float w = 0.5f * d->runs[0].size * static_cast<float>(d->runs[0].textLength);
      m->width = d->maxWidth >= 0 ? std::min(w, d->maxWidth) : w;
      m->height = 1.2f * d->runs[0].size;
      m->lineCount = 1;
      return static_cast<BenchEngine*>(e)->next++;
    };
    services.releaseParagraph = [](void*, uint64_t) {};
  }
};

void BM_UiFrame(benchmark::State& state) {
  BenchEngine engine;
  bench::runUiFrames(state, engine.services);
}
BENCHMARK(BM_UiFrame)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
