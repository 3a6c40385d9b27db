/*
 * Drives a synthetic home screen through the toolkit frame by frame, timing each frame and
 * counting its heap allocations. runUiFrames mounts the tree from home() once and then only calls
 * beginFrame. The ticker in AreaState writes to the Tick notifier, and the two views watching it,
 * Figures and AreaState, build again while the rest of the tree stays as it was mounted. The
 * replaced operator new feeds one process-wide counter, so the order in which the counter is read,
 * buffers are reserved and results are reported decides what is charged to the frames.
 */
#include "ui_home_scene.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "state/container.h"
#include "ui/core/render_box.h"
#include "ui/core/runner.h"
#include "ui/core/state_scope.h"
#include "ui/core/stateful_view.h"
#include "ui/core/stateless_view.h"
#include "ui/material/buttons.h"
#include "ui/material/divider.h"
#include "ui/material/icon_button.h"
#include "ui/material/icons.h"
#include "ui/material/material_application.h"
#include "ui/material/page_frame.h"
#include "ui/material/theme.h"
#include "ui/views/align.h"
#include "ui/views/clip_rrect.h"
#include "ui/views/decorated_box.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"
#include "ui/views/layout_builder.h"
#include "ui/views/padding.h"
#include "ui/views/scroll_view.h"
#include "ui/views/sized_box.h"
#include "ui/views/stack.h"
#include "ui/views/text.h"
#include "ui/views/wrap.h"

namespace {
// Counts heap allocations, to show what a steady frame allocates.
std::atomic<std::int64_t> allocations{0};
}  // namespace

// The replaced new and delete pair malloc with free; GCC cannot see that across the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  // Relaxed order is enough: the number alone matters and no other data is published through it.
  // The default array new forwards to this function, so arrays count too.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may return null for zero bytes, while new must return a non-null pointer, so an empty
  // request asks for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so it has to go back through free. Frees
// are not counted: the counter tells how often memory was asked for, not how much is live.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace bench {
namespace {

// Holds the last value the ticker passed on, 0 until its first call. Setting it is what makes the
// watching views rebuild.
class Tick : public state::Notifier<std::int64_t> {
 public:
  std::int64_t build() override { return 0; }
  void tick(std::int64_t us) { setState(us); }
};
const state::NotifierProvider<Tick> tickProvider("benchTick");

// The measured figures: watches the tick, so it is rebuilt at every frame.
class Figures : public ui::StatelessView {
 public:
  ui::AnyView build(ui::BuildContext& context) const override {
    const std::int64_t us = context.watch(tickProvider);
    const ui::ThemeData& theme = ui::Theme::of(context);
    // The figures are derived from the tick so that their texts keep changing. At 1,000,000 they
    // read 59 fps, 60 ms and 190 ms; a step of 16,667 adds 1, 7 and 107 to them, each wrapping at
    // its modulus, so no line keeps its text from one such step to the next.
    return ui::Column({ui::Text(std::to_string(us / 16'667 % 200) + " fps",
                                {.style = theme.textTheme.headlineSmall}),
                       ui::Text("Average " + std::to_string(us % 170) + " ms"),
                       ui::Text("Worst " + std::to_string(us % 230) + " ms")},
                      {.crossAxisAlignment = ui::CrossAxisAlignment::start});
  }
};

// The moving bars: a per-frame ticker feeds the tick; rebuilt at every frame.
class Area : public ui::StatefulView {
 public:
  std::unique_ptr<ui::ViewStateBase> createState() const override;
};

class AreaState : public ui::ViewState<Area> {
 public:
  void init() override {
    // The callback captures this and uses the state's context, so the ticker must not outlive the
    // state; dispose() sees to that.
    ticker_ = createTicker([this](std::int64_t us) { context().notifier(tickProvider).tick(us); });
    ticker_->start();
  }
  ui::AnyView build(ui::BuildContext& context) override {
    const std::int64_t now = context.watch(tickProvider);
    // Runs from 0 to just under 1 every 2.4 s, then jumps back to 0. The remainder is taken on
    // integers before the conversion, so a large time loses no precision in float: 3,600,000
    // leaves 1,200,000, which gives 0.5.
    const float phase = static_cast<float>(now % 2'400'000) / 2'400'000.0f;
    const ui::ColorScheme& colors = ui::Theme::of(context).colorScheme;
    return ui::Padding(
        ui::Insets::all(24),
        ui::DecoratedBox(
            {.color = colors.surfaceContainerLow,
             .border = ui::BorderSide{colors.outlineVariant, 1},
             .radii = ui::Radii::all(20)},
            ui::ClipRRect(
                ui::Radii::all(20),
                ui::LayoutBuilder([phase, colors](ui::BuildContext&, const ui::BoxConstraints& c) {
                  // The travel is the area's size less the bar's length of 128, so a bar stays
                  // inside: 628 wide at phase 0.5 puts it at 250. The max keeps the offset at 0 in
                  // an area smaller than the bar. The centre number runs from 0 to 143 and changes
                  // about every 16.7 ms, close to once per 60 Hz frame.
                  return ui::Stack(
                      {ui::Positioned(
                           {.left = phase * std::max(0.0f, c.maxWidth - 128), .top = 12},
                           ui::DecoratedBox({.color = colors.primary, .radii = ui::Radii::all(10)},
                                            ui::SizedBox(128, 32))),
                       ui::Positioned(
                           {.top = phase * std::max(0.0f, c.maxHeight - 128), .right = 12},
                           ui::DecoratedBox({.color = colors.tertiary, .radii = ui::Radii::all(10)},
                                            ui::SizedBox(32, 128))),
                       ui::Center(ui::Text(std::to_string(static_cast<int>(phase * 144)))),
                       ui::Positioned(
                           {.left = 24, .right = 24, .bottom = 16},
                           ui::Text("Watch the bars", {.align = ui::TextAlign::center}))},
                      {.fit = ui::StackFit::expand});
                }))));
  }
  // The ticker goes first, so it cannot call back into a state whose base is already disposed.
  void dispose() override {
    ticker_.reset();
    ViewState::dispose();
  }

 private:
  std::unique_ptr<ui::Ticker> ticker_;
};

std::unique_ptr<ui::ViewStateBase> Area::createState() const {
  return std::make_unique<AreaState>();
}

ui::AnyView panel() {
  ui::ViewList chips;
  for (int hz : {60, 75, 100, 120, 144, 165})
    chips.push_back(
        ui::DecoratedBox({.color = 0xFFE2E2E9u, .radii = ui::Radii::all(14)},
                         ui::Padding(ui::Insets::symmetric(10, 4), ui::Text(std::to_string(hz)))));
  // Figures is the only entry here that watches the tick. The empty Expanded takes up spare height
  // between the figures and the scrolling block.
  ui::ViewList items{
      ui::Text("DISPLAY"),
      ui::Text("1920 × 1080"),
      ui::Text("144 Hz"),
      ui::Text("REPORTED RATES"),
      ui::Wrap(std::move(chips), {.spacing = 6, .runSpacing = 6}),
      ui::Text("MEASURED"),
      Figures(),
      ui::Expanded(ui::SizedBox(0, 0)),
      ui::Flexible(ui::ScrollView(
          ui::Column({ui::DecoratedBox({.color = 0xFFF4F3FAu, .radii = ui::Radii::all(12)},
                                       ui::Padding(ui::Insets::all(12), ui::Text("Advice text"))),
                      ui::OutlinedButton(
                          {.label = "Reset", .icon = ui::icons::refresh, .onPressed = [] {}})},
                     {.crossAxisAlignment = ui::CrossAxisAlignment::stretch}),
          {.anchor = ui::ScrollAnchor::end}))};
  return ui::SizedBox::width(
      340, ui::Padding(ui::Insets::all(16),
                       ui::Column(std::move(items),
                                  {.crossAxisAlignment = ui::CrossAxisAlignment::stretch})));
}

ui::AnyView home() {
  using namespace ui;
  return PageFrame(
      {.header =
           HeaderBar({.title = Row({SizedBox(26, 26), SizedBox::width(10),
                                    Flexible(Text("Velisto", {.maxLines = 1})), SizedBox::width(8),
                                    Text("v0.1.0")},
                                   {.mainAxisSize = MainAxisSize::min}),
                      .actions = {IconButton({.icon = icons::lightMode,
                                              .onPressed = [] {},
                                              .tooltip = "Switch to dark mode"}),
                                  IconButton({.icon = icons::language, .onPressed = [] {}}),
                                  IconButton({.icon = icons::moreVert, .onPressed = [] {}})}}),
       .body = Row({panel(), VerticalDivider({.space = 1.0f}), Expanded(Area())},
                   {.crossAxisAlignment = CrossAxisAlignment::stretch}),
       .bottomBar = SizedBox::height(
           30, Padding(Insets::symmetric(12, 0),
                       Align(Alignment::centerLeft(), Text("Mirzol — utilities · Feedback"))))});
}

// Counts the box itself and everything below it, so a parent with two leaves gives 3. The box must
// not be null.
int countBoxes(const ui::RenderBox* box) {
  int n = 1;
  for (const ui::RenderBox* child : box->children())
    n += countBoxes(child);
  return n;
}

}  // namespace

// A running total over all threads that is never reset; callers take one reading before and one
// after and subtract.
std::int64_t heapAllocations() {
  return allocations.load();
}

void runUiFrames(benchmark::State& state, const VelistoEngineServices& services) {
  // Declared before the runner, so it is destroyed after it and outlives the tree that refers to
  // it.
  state::Container container;
  ui::Runner runner(services);
  runner.metricsChanged(1100, 760, 1);
  runner.setRoot(ui::StateScope(
      container,
      ui::MaterialApplication({.theme = ui::ThemeData::fromScheme(
                                   ui::ColorScheme::fromSeed(0xFF3D5AFEu, ui::Brightness::light)),
                               .home = home()})));
  // Simulated time, advanced by hand: the warm-up covers about 2 s of it without waiting. Only the
  // steady clock below measures real time.
  std::int64_t t = 1'000'000;
  for (int i = 0; i < 120; ++i)  // warm: every text laid out, every list at its size
    runner.beginFrame(t += 16'667);

  std::vector<double> frameUs;
  // Room for 65,536 samples up front, so that push_back does not allocate inside the loop and add
  // to the frames' count.
  frameUs.reserve(1 << 16);
  // Read after the reserve and the warm-up, which keeps their allocations out of the result.
  const std::int64_t allocationsBefore = allocations.load();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    runner.beginFrame(t += 16'667);
    const auto end = std::chrono::steady_clock::now();
    frameUs.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  // Read before the counters are filled in, since building their names and entries can allocate.
  const std::int64_t allocated = allocations.load() - allocationsBefore;
  std::sort(frameUs.begin(), frameUs.end());
  const auto at = [&](double q) {
    // The index is cut to a whole number and held to the last sample: with 5000 samples, 0.50
    // picks index 2500 and 0.99 picks 4950. The samples must already be sorted.
    return frameUs[std::min(frameUs.size() - 1,
                            static_cast<std::size_t>(q * static_cast<double>(frameUs.size())))];
  };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = frameUs.back();
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocated) / static_cast<double>(frameUs.size());
  // The size of the last frame's list only, not an average over the run.
  state.counters["commands"] = static_cast<double>(runner.displayList().size());
  state.counters["render_boxes"] = countBoxes(runner.rootRenderBox());
}
}  // namespace bench
