#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/src/frame/damage_tracker.h"
#include "engine/src/frame/layer_store.h"
#include "engine/src/present/gl_presenter_linux.h"
#include "engine/src/present/surface_presenter_linux.h"
#include "engine/src/raster/cairo_rasterizer_linux.h"
#include "engine/src/system/cairo_handles_linux.h"
#include "engine/src/system/executable_folder.h"
#include "engine/src/text/pango_text_system_linux.h"
#include "engine/src/text/paragraph_cache.h"
#include "engine/src/text/shaped_paragraph.h"
#include "engine/src/window/sdl_video_linux.h"
#include "tests/engine/support/display_list.h"

namespace {

using engine::testing::arc;
using engine::testing::define;
using engine::testing::draw;
using engine::testing::gradient;
using engine::testing::line;
using engine::testing::paragraph;
using engine::testing::shape;
using engine::testing::simple;

constexpr float kWidth = 1100;
constexpr float kHeight = 760;

// A home screen's worth of drawing: header and bottom bar, a control panel of cards, rate chips,
// dividers, a progress arc, the motion area with two bars; 25 paragraphs, of which 3 (the
// measured figures) change every frame.
class HomeScreen {
 public:
  HomeScreen()
      : text_(engine::executableFolder() + "/data/assets/fonts"),
        paragraphs_([this](const VlParagraphDesc& desc) { return text_.shape(desc); }) {
    for (int i = 0; i < 22; ++i) {
      const bool label = i % 2 == 0;
      fixed_.push_back(layout(label ? "Reported refresh rates " + std::to_string(i)
                                    : "144 Hz  120 Hz  60 Hz  " + std::to_string(i),
                              label ? 13 : 15, label ? 500 : 400));
    }
  }

  ~HomeScreen() {
    for (const uint64_t handle : fixed_)
      paragraphs_.release(handle);
    for (const uint64_t handle : changing_)
      paragraphs_.release(handle);
  }

  // "6.3 ms"; appended piece by piece, since GCC 12 at -O3 misreads joined temporaries as
  // overlapping copies.
  static std::string milliseconds(int64_t whole, int64_t tenth) {
    std::string text = std::to_string(whole);
    text += '.';
    text += std::to_string(tenth);
    text += " ms";
    return text;
  }

  // The next frame's list: the three figures are laid out anew, the others come from the cache.
  const std::vector<VlCommand>& frame(int64_t frame) {
    std::vector<uint64_t> next;
    next.push_back(layout(std::to_string(140 + frame % 5) + " fps", 57, 400));
    next.push_back(layout(milliseconds(6 + frame % 3, frame % 10), 15, 400));
    next.push_back(layout(milliseconds(7 + frame % 2, frame % 7), 15, 400));
    for (const uint64_t handle : changing_)
      paragraphs_.release(handle);
    changing_ = next;

    commands_.clear();
    add(VL_FILL_RRECT, {0, 0, kWidth, kHeight}, 0xFFFBF8FF);
    add(VL_FILL_RRECT, {0, 0, kWidth, 64}, 0xFFEFEDF4);    // header bar
    add(VL_FILL_RRECT, {16, 12, 40, 40}, 0xFF4A5C92, 12);  // logo badge
    for (float i = 0; i < 3; ++i)
      add(VL_FILL_RRECT, {kWidth - 160.0f + i * 48.0f, 12, 40, 40}, 0x14000000, 20);
    commands_.push_back(line(0, 64, kWidth, 64, 1, 0xFFC5C6D0));
    add(VL_FILL_RRECT, {16, 80, 400, 600}, 0xFFF4F3FA, 16);  // control panel
    for (float i = 0; i < 6; ++i) {
      add(VL_FILL_RRECT, {32, 96.0f + i * 92.0f, 368, 80}, 0xFFFFFFFF, 12);
      add(VL_STROKE_RRECT, {32, 96.0f + i * 92.0f, 368, 80}, 0xFFC5C6D0, 12, 1);
    }
    for (float i = 0; i < 5; ++i)
      add(VL_FILL_RRECT, {48.0f + i * 68.0f, 140, 60, 28}, i == 1.0f ? 0xFFDBE1FF : 0xFFE2E2E9, 8);
    for (float i = 0; i < 4; ++i)
      commands_.push_back(line(32, 186.0f + i * 92.0f, 400, 186.0f + i * 92.0f, 1, 0xFFC5C6D0));
    commands_.push_back(line(432, 80, 432, 680, 1, 0xFFC5C6D0));  // divider
    commands_.push_back(
        gradient({448, 80, 636, 600}, {16, 16, 16, 16}, 0xFFF4F3FA, 0xFFE8E7EF, 448, 80, 448, 680));
    const float travel = static_cast<float>(frame % 144) / 144.0f;
    add(VL_FILL_RRECT, {464 + travel * 540, 300, 64, 64}, 0xFF4A5C92, 12);
    add(VL_FILL_RRECT, {464 + (1 - travel) * 540, 400, 64, 64}, 0xFF725572, 12);
    const float start = static_cast<float>(frame % 60) / 60.0f * 2 * std::numbers::pi_v<float>;
    commands_.push_back(arc({1040, 96, 24, 24}, start, 4, 3, 0xFF4A5C92));
    add(VL_FILL_RRECT, {0, 696, kWidth, 64}, 0xFFEFEDF4);  // bottom bar
    for (float i = 0; i < 3; ++i)
      add(VL_STROKE_RRECT, {700.0f + i * 130.0f, 708, 120, 40}, 0xFF757680, 20, 1);

    for (std::size_t i = 0; i < fixed_.size(); ++i) {
      const float column = i < 14 ? 48.0f : 464.0f;
      const float row = i < 14 ? 104.0f + static_cast<float>(i) * 40.0f
                               : 96.0f + static_cast<float>(i - 14) * 24.0f;
      commands_.push_back(paragraph(fixed_[i], column, row));
    }
    commands_.push_back(paragraph(changing_[0], 640, 480));
    commands_.push_back(paragraph(changing_[1], 48, 620));
    commands_.push_back(paragraph(changing_[2], 240, 620));
    return commands_;
  }

  const engine::ParagraphCache& paragraphs() const { return paragraphs_; }

 private:
  uint64_t layout(const std::string& text, float size, int weight) {
    VlTextRun run{};
    run.text = text.data();
    run.textLength = text.size();
    run.families = "Noto Sans";
    run.size = size;
    run.weight = weight;
    run.color = 0xFF1A1B21;
    VlParagraphDesc desc{};
    desc.runs = &run;
    desc.runCount = 1;
    desc.maxWidth = 360;
    desc.maxLines = 2;
    desc.ellipsis = 1;
    return paragraphs_.layout(desc, nullptr);
  }

  void add(VlCommandKind kind, VlRect rect, uint32_t color, float radius = 0, float width = 0) {
    commands_.push_back(shape(kind, rect, color, {radius, radius, radius, radius}, width));
  }

  engine::PangoTextSystem text_;
  engine::ParagraphCache paragraphs_;
  std::vector<uint64_t> fixed_;
  std::vector<uint64_t> changing_;
  std::vector<VlCommand> commands_;
};

// CPU time of one piece of each frame, reported as median and p99 in milliseconds. CPU rather
// than wall time: the machine is shared, and waiting for a core is not the engine's cost.
class FrameTimes {
 public:
  FrameTimes(std::string name, clockid_t clock) : name_(std::move(name)), clock_(clock) {
    samples_.reserve(100'000);
  }

  void start() { start_ = now(); }
  void stop() { samples_.push_back((now() - start_) / 1e6); }

  void report(benchmark::State& state) {
    if (samples_.empty())
      return;
    std::sort(samples_.begin(), samples_.end());
    const auto at = [&](double share) {
      const auto index = static_cast<std::size_t>(share * static_cast<double>(samples_.size()));
      return samples_[std::min(samples_.size() - 1, index)];
    };
    state.counters[name_ + "_median_ms"] = at(0.5);
    state.counters[name_ + "_p99_ms"] = at(0.99);
  }

 private:
  double now() const {
    timespec time{};
    clock_gettime(clock_, &time);
    return static_cast<double>(time.tv_sec) * 1e9 + static_cast<double>(time.tv_nsec);
  }

  std::string name_;
  clockid_t clock_;
  double start_ = 0;
  std::vector<double> samples_;
};

// Shaping the three changed figures, then rasterising the whole screen, at a device scale.
void BM_RasterHomeScreen(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0)) / 100.0;
  HomeScreen screen;
  engine::CairoRasterizer rasterizer(screen.paragraphs());
  const int width = static_cast<int>(kWidth * scale);
  const int height = static_cast<int>(kHeight * scale);  // device pixels
  engine::CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  engine::CairoPtr cairo(cairo_create(surface.get()));
  int64_t frame = 0;
  for (int i = 0; i < 30; ++i)  // warm the glyph caches, as a running window has them
    rasterizer.paint(cairo.get(), screen.frame(frame++), scale);
  FrameTimes shaping("shape", CLOCK_THREAD_CPUTIME_ID);
  FrameTimes raster("raster", CLOCK_THREAD_CPUTIME_ID);
  for (auto _ : state) {
    shaping.start();
    const std::vector<VlCommand>& commands = screen.frame(frame++);
    shaping.stop();
    raster.start();
    rasterizer.paint(cairo.get(), commands, scale);
    cairo_surface_flush(surface.get());
    raster.stop();
  }
  shaping.report(state);
  raster.report(state);
  state.counters["paragraphs_shaped"] = screen.paragraphs().shapeCount();
}
BENCHMARK(BM_RasterHomeScreen)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

// A steady frame as retained layers send it: the home screen in one layer that keeps its
// version, and a chart whose 24 bars move every frame, redefined in a layer of its own.
class SteadyFrames {
 public:
  explicit SteadyFrames(HomeScreen& screen) {
    commands_.push_back(define(kScreen, 1));
    const std::vector<VlCommand>& home = screen.frame(0);
    commands_.insert(commands_.end(), home.begin(), home.end());
    commands_.push_back(simple(VL_END_LAYER));
  }

  const std::vector<VlCommand>& frame(int64_t frame) {
    // The first frame defines the screen; every later one only draws it.
    if (frame > 0)
      commands_.clear();
    commands_.push_back(define(kChart, static_cast<uint64_t>(frame) + 1));
    for (int i = 0; i < 24; ++i) {
      const auto step = static_cast<float>((frame + i) % 24);
      commands_.push_back(shape(
          VL_FILL_RRECT, {static_cast<float>(i) * 12.0f, 120 - 20 - step * 4, 9, 20 + step * 4},
          0xFF4A5C92, {2, 2, 0, 0}));
    }
    commands_.push_back(simple(VL_END_LAYER));
    commands_.push_back(draw(kScreen, 0, 0));
    commands_.push_back(draw(kChart, 640, 520));
    return commands_;
  }

 private:
  static constexpr uint64_t kScreen = 1;
  static constexpr uint64_t kChart = 2;

  std::vector<VlCommand> commands_;
};

// One steady frame from the submitted list to pixels ready to present, at a device scale: the
// layers taken in, the damage found and painted (arg 1), or the whole window painted (arg 0).
void BM_SteadyFrame(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0)) / 100.0;
  const bool damaged = state.range(1) != 0;
  HomeScreen screen;
  SteadyFrames frames(screen);
  engine::CairoRasterizer rasterizer(screen.paragraphs());
  const int width = static_cast<int>(kWidth * scale);
  const int height = static_cast<int>(kHeight * scale);
  engine::CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  engine::CairoPtr cairo(cairo_create(surface.get()));
  engine::LayerStore layers;
  engine::DamageTracker tracker(screen.paragraphs());
  const engine::FrameDamage full;
  std::vector<SDL_Rect> rects;
  int64_t frame = 0;
  std::size_t damagedPixels = 0;
  auto step = [&] {
    layers.accept(frames.frame(frame++));
    const engine::FrameDamage& damage = damaged ? tracker.update(layers, scale) : full;
    if (damage.full) {
      cairo_save(cairo.get());
      cairo_set_operator(cairo.get(), CAIRO_OPERATOR_CLEAR);
      cairo_paint(cairo.get());
      cairo_restore(cairo.get());
      rasterizer.paint(cairo.get(), layers.topLevel(), scale, engine::RasterScope{&layers, {}, {}});
    } else if (!damage.rects.empty()) {
      rasterizer.paint(cairo.get(), layers.topLevel(), scale,
                       engine::RasterScope{&layers, {}, damage.rects});
    }
    cairo_surface_flush(surface.get());
    engine::damageRects(damage, width, height, rects);
    layers.forgetUndrawn();
    damagedPixels = 0;
    for (const SDL_Rect& rect : rects)
      damagedPixels += static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h);
  };
  for (int i = 0; i < 30; ++i)  // warm the glyph caches, as a running window has them
    step();
  FrameTimes times("frame", CLOCK_THREAD_CPUTIME_ID);
  for (auto _ : state) {
    times.start();
    step();
    times.stop();
  }
  times.report(state);
  state.counters["painted_share"] =
      static_cast<double>(damagedPixels) / (static_cast<double>(width) * height);
}
BENCHMARK(BM_SteadyFrame)
    ->ArgNames({"scale", "damage"})
    ->ArgsProduct({{100, 150, 200}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Putting a finished frame on an 1100 x 760 window, and the same with the rasteriser's work:
// process CPU, so the GL driver's own threads count too. Needs an X display.
template <bool kGl>
void BM_Present(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("needs an X display");
    return;
  }
  const bool paint = state.range(0) != 0;
  engine::SdlVideo video;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
      SDL_CreateWindow("bench", 0, 0, static_cast<int>(kWidth), static_cast<int>(kHeight),
                       SDL_WINDOW_SHOWN),
      SDL_DestroyWindow);
  if (!video.valid() || window == nullptr) {
    state.SkipWithError("no window");
    return;
  }
  std::unique_ptr<engine::Presenter> presenter;
  if constexpr (kGl)
    presenter = engine::GlPresenter::create(window.get(), false);
  else
    presenter = std::make_unique<engine::SurfacePresenter>(window.get());
  if (presenter == nullptr) {
    state.SkipWithError("no presenter");
    return;
  }
  HomeScreen screen;
  engine::CairoRasterizer rasterizer(screen.paragraphs());
  int64_t frame = 0;
  FrameTimes times("process_cpu", CLOCK_PROCESS_CPUTIME_ID);
  for (auto _ : state) {
    times.start();
    cairo_t* cairo = presenter->beginFrame();
    if (paint && cairo != nullptr)
      rasterizer.paint(cairo, screen.frame(frame++), 1.0);
    presenter->present(engine::FrameDamage{});
    times.stop();
    SDL_PumpEvents();
  }
  times.report(state);
}
BENCHMARK(BM_Present<false>)
    ->Name("BM_PresentSurface")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Present<true>)
    ->Name("BM_PresentGl")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
