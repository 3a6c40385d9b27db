#include <benchmark/benchmark.h>

#include "engine/headless_engine.h"
#include "engine/src/system/executable_folder.h"
#include "ui_home_scene.h"

namespace {

// The same frames with the engine's own text layout (Pango, with its paragraph cache), so the
// figures that change every frame are really shaped.
void BM_UiFrameShaped(benchmark::State& state) {
  engine::HeadlessEngine engine(engine::executableFolder() + "/../data/assets");
  bench::runUiFrames(state, engine.services());
}
BENCHMARK(BM_UiFrameShaped)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
