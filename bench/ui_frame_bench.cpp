#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "app/core/app/mirzol_locale.h"
#include "app/product/di/display_info_provider.h"
#include "app/product/l10n/app_strings.h"
#include "app/product/ui/frame_feed.h"
#include "app/product/ui/home_view.h"
#include "app/product/ui/vsync_area.h"
#include "engine/app_abi.h"
#include "state/container.h"
#include "ui/core/runner.h"
#include "ui/core/state_scope.h"
#include "ui/material/divider.h"
#include "ui/material/material_application.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"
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

// The product's home screen (its panel and motion area, without the window's shell) at rest:
// only the gliding bars move, every figure stays. One iteration is a whole main-thread frame
// (tick, build, layout, paint, submit).
void BM_UiHomeSteadyFrame(benchmark::State& state) {
  BenchEngine engine;
  std::size_t submitted = 0;
  state::Container container(
      {app::product::appStringsProvider.overrideWithValue(
           &app::product::appStringsFor(app::core::MirzolLocale::en)),
       app::product::displayInfoProvider.overrideWithValue(std::optional<app::product::DisplayInfo>(
           app::product::DisplayInfo{1920, 1080, 60, {60, 120}}))});
  ui::Runner runner(engine.services);
  runner.metricsChanged(1100, 700, 1);
  runner.setRoot(ui::StateScope(
      container,
      ui::MaterialApplication(
          {.theme = ui::ThemeData::fromScheme(
               ui::ColorScheme::fromSeed(0xFF3D5AFEu, ui::Brightness::light)),
           // The frames reach the meter through the feed, as in the product.
           .home = app::product::FrameFeed(ui::Row(
               {app::product::ControlPanel(), ui::VerticalDivider({.space = 1, .thickness = 1}),
                ui::Expanded(app::product::VsyncArea())},
               {.crossAxisAlignment = ui::CrossAxisAlignment::stretch}))})));
  std::int64_t t = 1'000'000;
  for (int i = 0; i < 240; ++i)  // warm, and past the meter's first window
    runner.beginFrame(t += 16'667);
  std::vector<double> frameUs;
  frameUs.reserve(1 << 16);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    runner.beginFrame(t += 16'667);
    const auto end = std::chrono::steady_clock::now();
    frameUs.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    submitted += runner.displayList().size();
  }
  std::sort(frameUs.begin(), frameUs.end());
  state.counters["p50_us"] = frameUs[frameUs.size() / 2];
  state.counters["p99_us"] = frameUs[std::min(frameUs.size() - 1, frameUs.size() * 99 / 100)];
  state.counters["commands_per_frame"] =
      static_cast<double>(submitted) / static_cast<double>(frameUs.size());
}
BENCHMARK(BM_UiHomeSteadyFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
