#include "app/product/ui/home_view.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/app/shell/mirzol_section_header.h"
#include "app/core/app/shell/mirzol_shell.h"
#include "app/core/text/format_frame_ms.h"
#include "app/product/di/display_info_provider.h"
#include "app/product/di/fps_provider.h"
#include "app/product/di/frame_measurement_provider.h"
#include "app/product/l10n/app_strings.h"
#include "app/product/logic/rate_text.h"
#include "app/product/ui/control_panel_layout.h"
#include "app/product/ui/live_throttle.h"
#include "app/product/ui/measurement_guard.h"
#include "app/product/ui/vsync_area.h"
#include "ui/core/selector.h"
#include "ui/material/buttons.h"
#include "ui/material/divider.h"
#include "ui/material/icons.h"
#include "ui/material/progress_indicator.h"
#include "ui/material/theme.h"
#include "ui/views/align.h"
#include "ui/views/decorated_box.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"
#include "ui/views/keyboard_scroll.h"
#include "ui/views/layer.h"
#include "ui/views/padding.h"
#include "ui/views/repaint_boundary.h"
#include "ui/views/scroll_view.h"
#include "ui/views/semantics.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"
#include "ui/views/wrap.h"

namespace app::product {

namespace {

// Room between a section's heading and its content, and between sections.
constexpr float kHeadingGap = 8;
constexpr float kSectionGap = 20;
constexpr float kLineGap = 4;
constexpr float kAdviceGap = 12;

ui::AnyView gap(float height) {
  return ui::SizedBox::height(height);
}

// A text a screen reader reads as it is shown.
ui::AnyView spoken(std::string text, ui::AnyView view, std::string value = {}) {
  return ui::Semantics({.role = VL_ROLE_TEXT, .name = std::move(text), .value = std::move(value)},
                       std::move(view));
}

// The label of the rate in use says so in its value, in the words of the mode line.
ui::AnyView rateLabel(const RateLabel& label, const ui::ThemeData& theme,
                      std::string_view currentLine) {
  const ui::ColorScheme& c = theme.colorScheme;
  ui::TextStyle style = theme.textTheme.labelMedium.merge(
      {.weight = 700, .color = label.current ? c.onPrimary : c.onSurface});
  return spoken(label.text,
                ui::DecoratedBox({.color = label.current ? c.primary : c.surfaceContainerHighest,
                                  .radii = ui::Radii::all(14)},
                                 ui::Padding(ui::Insets::symmetric(10, 4),
                                             ui::Text(label.text, {.style = std::move(style)}))),
                label.current ? std::string(currentLine) : std::string());
}

// 0 and 1 stand for the hardware's default rate (and plain X servers report 0): no figure to show.
std::string currentRateLine(const DisplayInfo& info, const AppStrings& strings) {
  if (info.frequency <= 1)
    return std::string(strings.currentHzNotReported());
  // Named as its label among the offered rates, so 59.94 beside 60 is not "60 Hz" here.
  for (const RateLabel& label : rateLabels(info)) {
    if (label.current)
      return strings.currentHz(label.text);
  }
  return strings.currentHz(std::to_string(info.frequency));
}

ui::AnyView displayBlock(const DisplayInfo& info, const AppStrings& strings,
                         const ui::ThemeData& theme) {
  const ui::ColorScheme& c = theme.colorScheme;
  const std::string currentLine = currentRateLine(info, strings);
  ui::AnyView rates;
  if (info.frequencies.empty()) {
    const std::string none(strings.reportedNone());
    rates = spoken(
        none,
        ui::Text(none, {.style = theme.textTheme.bodySmall.merge({.color = c.onSurfaceVariant})}));
  } else {
    ui::ViewList labels;
    for (const RateLabel& label : rateLabels(info))
      labels.push_back(rateLabel(label, theme, currentLine));
    rates = ui::Wrap(std::move(labels), {.spacing = 6, .runSpacing = 6});
  }
  const std::string resolution =
      strings.resolutionLine(static_cast<int>(info.width), static_cast<int>(info.height));
  // The whole-hertz figures round; this line says what the monitor really runs at. It keeps its
  // place when that is not known, so nothing below moves when the mode changes.
  const std::string exact = info.exactRate ? strings.exactRate(formatRateHz(*info.exactRate))
                                           : std::string(strings.exactRateUnknown());
  ui::AnyView exactLine =
      spoken(exact, ui::Padding(ui::Insets{0, kLineGap, 0, 0},
                                ui::Text(exact, {.style = theme.textTheme.bodySmall.merge(
                                                     {.color = c.onSurfaceVariant})})));
  return ui::Column(
      {
          spoken(resolution, ui::Text(resolution, {.style = theme.textTheme.titleMedium.merge(
                                                       {.weight = 700})})),
          gap(kLineGap),
          spoken(currentLine,
                 ui::Text(currentLine,
                          {.style = theme.textTheme.bodyMedium.merge({.color = c.primary})}),
                 info.frequency > 1 ? std::to_string(info.frequency) : std::string()),
          exactLine,
          gap(kSectionGap),
          app::core::MirzolSectionHeader(std::string(strings.reportedHeader())),
          gap(kHeadingGap),
          rates,
      },
      {.crossAxisAlignment = ui::CrossAxisAlignment::start, .mainAxisSize = ui::MainAxisSize::min});
}

ui::AnyView displaySection(const state::AsyncValue<std::optional<DisplayInfo>>& query,
                           const AppStrings& strings, const ui::ThemeData& theme) {
  const ui::ColorScheme& c = theme.colorScheme;
  if (query.isLoading()) {
    return ui::Align(
        ui::Alignment::centerLeft(),
        ui::SizedBox::square(20, ui::CircularProgressIndicator({.size = 20, .strokeWidth = 2})));
  }
  const std::string notDetected(strings.notDetected());
  if (query.hasError()) {
    return spoken(
        notDetected,
        ui::Text(notDetected, {.style = theme.textTheme.bodyMedium.merge({.color = c.error})}));
  }
  if (!query.value().has_value()) {
    return spoken(notDetected, ui::Text(notDetected, {.style = theme.textTheme.bodyMedium.merge(
                                                          {.color = c.onSurfaceVariant})}));
  }
  return displayBlock(*query.value(), strings, theme);
}

struct Figures {
  int fps = 0;
  std::string average;
  std::string worst;
  int late = 0;
  TimingSource timing = TimingSource::timer;
  bool operator==(const Figures&) const = default;
};

// What the measured section shows, and what its live region says (at most once a second); the
// section is rebuilt only when one of them changes.
struct MeasuredFigures {
  Figures shown;
  Figures said;
  bool operator==(const MeasuredFigures&) const = default;
};

ui::AnyView measuredSection(const AppStrings& strings, const ui::ThemeData& theme) {
  const ui::TextStyle fpsStyle =
      theme.textTheme.headlineSmall.merge({.weight = 800, .color = theme.colorScheme.primary});
  auto live = std::make_shared<LiveThrottle<Figures>>();
  return ui::Selector<state::NotifierProvider<FpsController>, MeasuredFigures>(
      fpsProvider,
      [live](ui::BuildContext& context) {
        const FpsController& controller = context.notifier(fpsProvider);
        const std::int64_t now = controller.measuredNowUs();
        const FpsMeter& meter = controller.meter();
        Figures shown{meter.fpsAt(now), app::core::formatFrameMs(meter.avgFrameMsAt(now)),
                      app::core::formatFrameMs(meter.worstFrameMs()), meter.lateFrames(),
                      controller.timingSource()};
        const Figures& said = live->offer(shown, now);
        return MeasuredFigures{std::move(shown), said};
      },
      [strings = &strings, fpsStyle, bodyStyle = theme.textTheme.bodyMedium,
       mutedStyle = theme.textTheme.bodySmall.merge({.color = theme.colorScheme.onSurfaceVariant})](
          ui::BuildContext&, const MeasuredFigures& figures) {
        const Figures& shown = figures.shown;
        const Figures& said = figures.said;
        std::string saying = strings->fpsLine(said.fps);
        saying += ", ";
        saying += strings->frameAvg(said.average);
        saying += ", ";
        saying += strings->frameWorst(said.worst);
        saying += ", ";
        saying += strings->lateFrames(said.late);
        saying += ", ";
        saying += strings->timingSourceLine(said.timing);
        return ui::AnyView(
            ui::Semantics({.role = VL_ROLE_TEXT,
                           .name = std::string(strings->measuredHeader()),
                           .value = std::move(saying),
                           .livePolite = true},
                          ui::Column(
                              {
                                  ui::Text(strings->fpsLine(shown.fps), {.style = fpsStyle}),
                                  gap(kLineGap),
                                  ui::Text(strings->frameAvg(shown.average), {.style = bodyStyle}),
                                  ui::Text(strings->frameWorst(shown.worst), {.style = bodyStyle}),
                                  ui::Text(strings->lateFrames(shown.late), {.style = bodyStyle}),
                                  gap(kLineGap),
                                  ui::Text(std::string(strings->timingSourceLine(shown.timing)),
                                           {.style = mutedStyle}),
                              },
                              {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                               .mainAxisSize = ui::MainAxisSize::min})));
      });
}

}  // namespace

// Rebuilt when the language, the theme or the display query changes; the measured figures
// rebuild on their own.
ui::AnyView ControlPanel::build(ui::BuildContext& context) const {
  const AppStrings& strings = *context.watch(appStringsProvider);
  const auto& query = context.watch(displayInfoProvider);
  FpsController& controller = context.notifier(fpsProvider);
  // A frame is late against one refresh of the display, at its exact rate where known; while no
  // rate is reported, against the stream's own median.
  double refreshHz = 0;
  if (query.hasValue() && query.value().has_value()) {
    const DisplayInfo& info = *query.value();
    refreshHz = info.exactRate ? info.exactRate->hz() : static_cast<double>(info.frequency);
  }
  controller.setRefreshRate(refreshHz);

  const ui::ThemeData& theme = ui::Theme::of(context);
  const ui::ColorScheme& c = theme.colorScheme;

  ui::AnyView advice = ui::DecoratedBox(
      {.color = c.surfaceContainerLow,
       .border = ui::BorderSide{c.outlineVariant, 1},
       .radii = ui::Radii::all(12)},
      ui::Padding(ui::Insets::all(12), spoken(std::string(strings.infoText()),
                                              ui::Text(std::string(strings.infoText()),
                                                       {.style = theme.textTheme.bodySmall.merge(
                                                            {.color = c.onSurfaceVariant})}))));
  ui::AnyView reset =
      ui::OutlinedButton({.label = std::string(strings.resetButton()),
                          .icon = ui::icons::refresh,
                          .iconSize = 18,
                          .onPressed = [measurement = context.read(frameMeasurementProvider)] {
                            measurement->restart();
                          }});
  ui::AnyView sections = ui::Column(
      {
          app::core::MirzolSectionHeader(std::string(strings.displayHeader())),
          gap(kHeadingGap),
          displaySection(query, strings, theme),
          gap(kSectionGap),
          app::core::MirzolSectionHeader(std::string(strings.measuredHeader())),
          gap(kHeadingGap),
          // Changes about once a second while the rest of the panel stays.
          ui::RepaintBoundary(measuredSection(strings, theme)),
      },
      {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
       .mainAxisSize = ui::MainAxisSize::min});

  // The button always keeps its whole height; when even the sections and the button do not fit,
  // the whole panel scrolls, resting at its end so the button stays in view. A bar and a fade at
  // the edge where the content goes on say so; the wheel and the keys (Up, Down, Page Up, Page
  // Down, Home, End) move it, Tab still goes from control to control.
  return ui::SizedBox::width(
      kWidth, ui::ScrollAreaSemantics(ui::KeyboardScroll(ui::ScrollView(
                  ui::Padding(ui::Insets::all(kMargin),
                              ControlPanelLayout(std::move(sections), std::move(advice),
                                                 std::move(reset), kAdviceGap)),
                  {.anchor = ui::ScrollAnchor::end,
                   .fillViewport = true,
                   .indicator = ui::ScrollIndicator{.color = c.outline},
                   .fade = ui::ScrollFade{.color = theme.pageBackground}}))));
}

ui::AnyView VelistoHome::build(ui::BuildContext&) const {
  ui::AnyView row = ui::Row(
      {
          ui::RepaintBoundary(ControlPanel()),
          ui::VerticalDivider({.space = 1, .thickness = 1}),
          ui::Expanded(VsyncArea()),
      },
      {.crossAxisAlignment = ui::CrossAxisAlignment::stretch});
  return MeasurementGuard(ui::Layer("screenshot-root", app::core::MirzolShell(std::move(row))));
}

}  // namespace app::product
