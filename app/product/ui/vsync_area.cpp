#include "app/product/ui/vsync_area.h"

#include <algorithm>
#include <string>

#include "app/product/di/fps_provider.h"
#include "app/product/l10n/app_strings.h"
#include "app/product/ui/frame_time_graph.h"
#include "app/product/ui/motion_layout.h"
#include "app/product/ui/tick_painted_box.h"
#include "ui/core/paint_context.h"
#include "ui/core/render_view.h"
#include "ui/core/selector.h"
#include "ui/core/ticker.h"
#include "ui/material/theme.h"
#include "ui/views/clip_rrect.h"
#include "ui/views/decorated_box.h"
#include "ui/views/flex.h"
#include "ui/views/padding.h"
#include "ui/views/repaint_boundary.h"
#include "ui/views/text.h"

namespace app::product {

// Maps a time to the bars' offsets, the vertical one half a period ahead. At 1.25 periods the
// phases are 0.25 and 0.75; with 400 of horizontal travel and 200 of vertical, the offsets are 100
// and 150.
VsyncBars vsyncBarsAt(std::int64_t nowUs, float width, float height) {
  std::int64_t inPeriod = nowUs % kMotionPeriodUs;
  // The remainder keeps the sign of the time in C++, so a time of minus a quarter period gives
  // -0.25 and is moved up to 0.75. The phase therefore stays in [0, 1).
  if (inPeriod < 0)
    inPeriod += kMotionPeriodUs;
  const double phase = static_cast<double>(inPeriod) / static_cast<double>(kMotionPeriodUs);
  double verticalPhase = phase + 0.5;
  if (verticalPhase >= 1)
    verticalPhase -= 1;
  // The travel is the side less the bar's length, so a bar stays inside the area. An area shorter
  // than the bar gives travel 0 and the bar rests at offset 0 instead of going negative.
  return VsyncBars{
      static_cast<float>(phase * std::max(0.0, static_cast<double>(width) - kBarLength)),
      static_cast<float>(verticalPhase * std::max(0.0, static_cast<double>(height) - kBarLength)),
  };
}

namespace {

// Shared by the drawn frame and the clip inside it, so the content is cut along the same curve as
// the border.
constexpr float kFrameRadius = 20;
constexpr float kBarRadius = 10;
constexpr float kBarInset = 12;

// Paints the two bars where the latest frame time puts them. The time is read while painting,
// which follows the tick in the same frame, so the bars move without a rebuild: each tick of
// the controller only asks for them to be painted again.
struct BarsLook {
  // Not owned: the pointer must stay valid as long as the box paints, and comparison looks at the
  // address, not at the controller's changing state.
  const FpsController* controller = nullptr;
  ui::Color horizontal = 0;
  ui::Color vertical = 0;
  bool operator==(const BarsLook&) const = default;
};

// Paints the two bars where the latest frame time puts them. The time is read while painting,
// which follows the tick in the same frame, so the bars move without a rebuild: each tick of
// the controller only asks for them to be painted again.
class RenderVsyncBars : public TickPaintedBox<BarsLook> {
 public:
  using TickPaintedBox::TickPaintedBox;

  void paint(ui::PaintContext& context, ui::Offset origin) override {
    const auto& [controller, horizontal, vertical] = properties();
    const ui::Size area = size();
    const VsyncBars bars = vsyncBarsAt(controller->lastElapsedUs(), area.width, area.height);
    const ui::Radii radii = ui::Radii::all(kBarRadius);
    context.fillRRect(
        {origin.x + bars.horizontalLeft, origin.y + kBarInset, kBarLength, kBarThickness}, radii,
        horizontal);
    // The inset is taken from the right edge: in an area 500 wide the bar's right side lies at
    // 488.
    context.fillRRect({origin.x + area.width - kBarInset - kBarThickness,
                       origin.y + bars.verticalTop, kBarThickness, kBarLength},
                      radii, vertical);
  }

 protected:
  void performLayout() override { setSize(constraints().biggest()); }
};

using VsyncBarsView = TickPaintedView<RenderVsyncBars>;

class VsyncAreaState : public ui::ViewState<VsyncArea> {
 public:
  // The ticker only keeps the frames coming while the bars move; the frame measurement ticks
  // the controller, whose ticks place the bars.
  void init() override {
    ticker_ = createTicker([](std::int64_t) {});
    ticker_->start();
  }

  // The ticker goes first, because its callback uses this state's context, which must still be
  // usable whenever a tick arrives.
  void dispose() override {
    ticker_.reset();
    ui::ViewState<VsyncArea>::dispose();
  }

  // Rebuilt when the language or the theme changes; at each frame only the bars and the graph
  // are painted anew, and the number is rebuilt when it changes.
  ui::AnyView build(ui::BuildContext& context) override {
    const AppStrings* strings = context.watch(appStringsProvider);
    const ui::ThemeData& theme = ui::Theme::of(context);
    const FpsController& controller = context.notifier(fpsProvider);
    const ui::ColorScheme& colors = theme.colorScheme;

    const ui::TextStyle numberStyle =
        theme.textTheme.displayLarge.merge({.weight = 800, .color = colors.primary});
    ui::TextStyle hintStyle = theme.textTheme.bodySmall.merge({.color = colors.onSurfaceVariant});
    ui::AnyView reading = ui::Selector<state::NotifierProvider<FpsController>, int>(
        fpsProvider,
        [](ui::BuildContext& c) {
          const FpsController& fps = c.notifier(fpsProvider);
          return fps.meter().fpsAt(fps.measuredNowUs());
        },
        [strings, numberStyle, lineStyle = theme.textTheme.titleMedium](ui::BuildContext&,
                                                                        const int& fps) {
          return ui::AnyView(ui::Column(
              {
                  ui::Text(std::to_string(fps), {.style = numberStyle}),
                  ui::Text(strings->fpsLine(fps), {.style = lineStyle}),
              },
              {.mainAxisSize = ui::MainAxisSize::min}));
        });

    return ui::Padding(
        ui::Insets::all(kMotionAreaMargin),
        ui::DecoratedBox(
            {.color = colors.surfaceContainerLow,
             .border = ui::BorderSide{colors.outlineVariant, 1},
             .radii = ui::Radii::all(kFrameRadius)},
            ui::ClipRRect(
                ui::Radii::all(kFrameRadius),
                MotionLayout(
                    // The bars and the graph move at every frame, the number about once a
                    // second: each repaints alone.
                    ui::RepaintBoundary(
                        VsyncBarsView(BarsLook{&controller, colors.primary, colors.tertiary})),
                    ui::RepaintBoundary(std::move(reading)),
                    ui::Text(std::string(strings->stripeHint()),
                             {.style = std::move(hintStyle), .align = ui::TextAlign::center}),
                    frameTimeGraph(controller, *strings, theme)))));
  }

 private:
  std::unique_ptr<ui::Ticker> ticker_;
};

}  // namespace

std::unique_ptr<ui::ViewStateBase> VsyncArea::createState() const {
  return std::make_unique<VsyncAreaState>();
}

}  // namespace app::product
