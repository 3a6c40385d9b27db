#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/src/system/executable_folder.h"
#include "engine/src/text/pango_text_system_linux.h"
#include "engine/src/text/shaped_paragraph.h"

namespace {

struct Style {
  const char* families;
  float size;
  int weight;
};

// The home screen's styles: type scale entries, the big number and the icons.
constexpr Style kStyles[] = {
    {nullptr, 12, 400}, {nullptr, 14, 400},          {nullptr, 14, 500},
    {nullptr, 16, 500}, {nullptr, 22, 400},          {nullptr, 14, 700},
    {nullptr, 57, 800}, {"Material Icons", 24, 400}, {"Material Icons", 18, 400},
};

std::unique_ptr<engine::ShapedParagraph> shape(engine::PangoTextSystem& text,
                                               const std::string& words, const Style& style,
                                               const char* language) {
  VlTextRun run{};
  run.text = words.data();
  run.textLength = words.size();
  run.families = style.families;
  run.size = style.size;
  run.weight = style.weight;
  run.color = 0xFF000000u;
  VlParagraphDesc desc{};
  desc.runs = &run;
  desc.runCount = 1;
  desc.maxWidth = 300;
  desc.language = language;
  return text.shape(desc);
}

// Every interface language, as the language menu asks for them once approached.
const std::vector<std::string> kInterfaceLanguages{"en", "ru", "id", "cs", "de", "es", "fr", "it",
                                                   "nl", "pl", "pt", "sv", "tr", "zh", "ja", "ko"};

// What a switch from English to Chinese, Japanese or Korean costs the frame that lays out the
// new texts: a text system that has drawn an English screen lays out the same styles in the new
// language. Arg 0: cold, as right after start; arg 1: once the warm-up the language menu asks
// for has run.
void BM_FirstCjkLayoutAfterStart(benchmark::State& state) {
  const std::pair<const char*, std::string> kSwitches[] = {
      {"zh", "\xE9\x87\x8D\xE7\xBD\xAE\xE8\xAE\xA1\xE6\x95\xB0\xE5\x99\xA8"},  // 重置计数器
      {"ja",
       "\xE3\x83\xA1\xE3\x83\xBC\xE3\x82\xBF\xE3\x83\xBC\xE3\x82\x92\xE3\x83\xAA"
       "\xE3\x82\xBB\xE3\x83\x83\xE3\x83\x88"},  // メーターをリセット
      {"ko", "\xEC\xB8\xA1\xEC\xA0\x95 \xEC\xB4\x88\xEA\xB8\xB0\xED\x99\x94"},  // 측정 초기화
  };
  const bool warmed = state.range(0) == 1;
  for (auto _ : state) {
    double total = 0;
    for (const auto& [language, words] : kSwitches) {
      engine::PangoTextSystem text(engine::executableFolder() + "/../data/assets/fonts");
      for (const Style& style : kStyles)
        benchmark::DoNotOptimize(shape(text, "Reset meter 144 Hz", style, "en"));
      if (warmed) {
        text.warmLanguages(kInterfaceLanguages);
        text.warmUp();
        text.finishWarmUp();
      }
      const auto start = std::chrono::steady_clock::now();
      for (const Style& style : kStyles)
        benchmark::DoNotOptimize(shape(text, words, style, language));
      total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Per language switch.
    state.SetIterationTime(total / std::size(kSwitches));
  }
}
BENCHMARK(BM_FirstCjkLayoutAfterStart)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// How long the warm-up of every interface language takes on its worker, from the language menu's
// approach on an English screen: a switch chosen sooner finds some faces still cold.
void BM_WarmUpOfEveryLanguage(benchmark::State& state) {
  for (auto _ : state) {
    engine::PangoTextSystem text(engine::executableFolder() + "/../data/assets/fonts");
    for (const Style& style : kStyles)
      benchmark::DoNotOptimize(shape(text, "Reset meter 144 Hz", style, "en"));
    const auto start = std::chrono::steady_clock::now();
    text.warmLanguages(kInterfaceLanguages);
    text.warmUp();
    text.finishWarmUp();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_WarmUpOfEveryLanguage)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
