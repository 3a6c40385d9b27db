#include "app/product/ui/vsync_area.h"

#include <algorithm>
#include <string>

#include "app/product/di/fps_provider.h"
#include "app/product/l10n/app_strings.h"
#include "ui/core/ticker.h"
#include "ui/material/theme.h"
#include "ui/views/align.h"
#include "ui/views/clip_rrect.h"
#include "ui/views/decorated_box.h"
#include "ui/views/flex.h"
#include "ui/views/layout_builder.h"
#include "ui/views/padding.h"
#include "ui/views/stack.h"
#include "ui/views/text.h"

namespace velisto {

VsyncBars vsyncBarsAt(std::int64_t nowUs, float width, float height) {
  std::int64_t inPeriod = nowUs % kMotionPeriodUs;
  if (inPeriod < 0)
    inPeriod += kMotionPeriodUs;
  const double phase = static_cast<double>(inPeriod) / static_cast<double>(kMotionPeriodUs);
  double verticalPhase = phase + 0.5;
  if (verticalPhase >= 1)
    verticalPhase -= 1;
  return VsyncBars{
      static_cast<float>(phase * std::max(0.0, static_cast<double>(width) - kBarLength)),
      static_cast<float>(verticalPhase * std::max(0.0, static_cast<double>(height) - kBarLength)),
  };
}

namespace {

constexpr float kOuterMargin = 24;
constexpr float kFrameRadius = 20;
constexpr float kBarRadius = 10;
constexpr float kBarInset = 12;

class VsyncAreaState : public ui::ViewState<VsyncArea> {
 public:
  void init() override {
    ticker_ = createTicker(
        [this](std::int64_t elapsedUs) { context().notifier(fpsProvider).tick(elapsedUs); });
    ticker_->start();
  }

  void dispose() override {
    ticker_.reset();
    ui::ViewState<VsyncArea>::dispose();
  }

  ui::AnyView build(ui::BuildContext& context) override {
    context.watch(fpsProvider);
    const AppStrings& strings = *context.watch(appStringsProvider);
    const ui::ThemeData& theme = ui::Theme::of(context);
    const FpsController& controller = context.notifier(fpsProvider);
    const std::int64_t now = controller.lastElapsedUs();
    const int fps = controller.meter().fpsAt(now);
    const ui::ColorScheme& colors = theme.colorScheme;

    ui::TextStyle numberStyle = theme.textTheme.displayLarge;
    numberStyle.weight = 800;
    numberStyle.color = colors.primary;
    ui::TextStyle hintStyle = theme.textTheme.bodySmall;
    hintStyle.color = colors.outline;
    ui::AnyView centre = ui::Center(ui::Column(
        {
            ui::Text(std::to_string(fps), {.style = std::move(numberStyle)}),
            ui::Text(strings.fpsLine(fps), {.style = theme.textTheme.titleMedium}),
        },
        {.mainAxisSize = ui::MainAxisSize::min}));
    ui::AnyView hint =
        ui::Positioned({.left = 24, .right = 24, .bottom = 16},
                       ui::Text(std::string(strings.stripeHint()),
                                {.style = std::move(hintStyle), .align = ui::TextAlign::center}));

    // Only the bars depend on the room the area gets.
    ui::AnyView scene =
        ui::LayoutBuilder([now, primary = colors.primary, tertiary = colors.tertiary, centre, hint](
                              ui::BuildContext&, const ui::BoxConstraints& constraints) {
          const VsyncBars bars = vsyncBarsAt(now, constraints.maxWidth, constraints.maxHeight);
          return ui::AnyView(ui::Stack(
              {
                  ui::Positioned(
                      {.left = bars.horizontalLeft,
                       .top = kBarInset,
                       .width = kBarLength,
                       .height = kBarThickness},
                      ui::DecoratedBox({.color = primary, .radii = ui::Radii::all(kBarRadius)})),
                  ui::Positioned(
                      {.top = bars.verticalTop,
                       .right = kBarInset,
                       .width = kBarThickness,
                       .height = kBarLength},
                      ui::DecoratedBox({.color = tertiary, .radii = ui::Radii::all(kBarRadius)})),
                  centre,
                  hint,
              },
              {.fit = ui::StackFit::expand}));
        });

    return ui::Padding(
        ui::Insets::all(kOuterMargin),
        ui::DecoratedBox({.color = colors.surfaceContainerLow,
                          .border = ui::BorderSide{colors.outlineVariant, 1},
                          .radii = ui::Radii::all(kFrameRadius)},
                         ui::ClipRRect(ui::Radii::all(kFrameRadius), std::move(scene))));
  }

 private:
  std::unique_ptr<ui::Ticker> ticker_;
};

}  // namespace

std::unique_ptr<ui::ViewStateBase> VsyncArea::createState() const {
  return std::make_unique<VsyncAreaState>();
}

}  // namespace velisto
