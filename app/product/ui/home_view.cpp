#include "app/product/ui/home_view.h"

#include <cmath>
#include <cstdint>
#include <ctime>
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
#include "app/product/di/rate_switch_provider.h"
#include "app/product/l10n/app_strings.h"
#include "app/product/logic/rate_text.h"
#include "app/product/logic/results_report.h"
#include "app/product/logic/system_name.h"
#include "app/product/product_version.h"
#include "app/product/ui/button_row.h"
#include "app/product/ui/control_panel_layout.h"
#include "app/product/ui/live_throttle.h"
#include "app/product/ui/measurement_guard.h"
#include "app/product/ui/rate_switch_view.h"
#include "app/product/ui/vsync_area.h"
#include "ui/core/media.h"
#include "ui/core/runner.h"
#include "ui/core/selector.h"
#include "ui/core/stateful_view.h"
#include "ui/material/buttons.h"
#include "ui/material/divider.h"
#include "ui/material/icon_button.h"
#include "ui/material/icons.h"
#include "ui/material/progress_indicator.h"
#include "ui/material/theme.h"
#include "ui/views/align.h"
#include "ui/views/decorated_box.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"
#include "ui/views/icon.h"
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
constexpr float kButtonGap = 8;

ui::AnyView gap(float height) {
  return ui::SizedBox::height(height);
}

// A text a screen reader reads as it is shown.
ui::AnyView spoken(std::string text, ui::AnyView view, std::string value = {}) {
  return ui::Semantics(
      {.role = ui::SemanticsRole::text, .name = std::move(text), .value = std::move(value)},
      std::move(view));
}

// 0 and 1 stand for the hardware's default rate (and plain X servers report 0): no figure to show.
std::string currentRateLine(const DisplayInfo& info, const AppStrings& strings) {
  if (info.frequency <= 1)
    return std::string(strings.currentHzNotReported());
  // Named as its label among the offered rates, so 59.94 beside 60 is not "60 Hz" here.
  return strings.currentHz(currentRateDigits(info));
}

ui::AnyView displayBlock(const DisplayInfo& info, const AppStrings& strings,
                         const ui::ThemeData& theme, RateSwitchController& switcher) {
  const ui::ColorScheme& c = theme.colorScheme;
  const std::string currentLine = currentRateLine(info, strings);
  ui::AnyView rates;
  if (info.frequencies.empty()) {
    const std::string none(strings.reportedNone());
    rates = spoken(
        none,
        ui::Text(none, {.style = theme.textTheme.bodySmall.merge({.color = c.onSurfaceVariant})}));
  } else {
    rates = rateChips(info, strings, theme, currentLine, switcher);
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
          RateSwitchPanel(info),
      },
      {.crossAxisAlignment = ui::CrossAxisAlignment::start, .mainAxisSize = ui::MainAxisSize::min});
}

ui::AnyView displaySection(const state::AsyncValue<std::optional<DisplayInfo>>& query,
                           const AppStrings& strings, const ui::ThemeData& theme,
                           RateSwitchController& switcher) {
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
  return displayBlock(*query.value(), strings, theme, switcher);
}

// The estimate as the panel shows it: the rate to the millihertz and the margin to the digit it
// is shown to, so the section is rebuilt when a shown digit changes, not at every frame while
// the margin shrinks. The estimate itself is carried along for the text.
struct ShownRate {
  std::int64_t milliHz = 0;
  int marginDecimals = 0;
  std::int64_t marginDigits = 0;
  RateBasis basis = RateBasis::frames;
  RateEstimate estimate;
  bool operator==(const ShownRate& other) const {
    return milliHz == other.milliHz && marginDecimals == other.marginDecimals &&
           marginDigits == other.marginDigits && basis == other.basis;
  }
};

std::optional<ShownRate> shownRate(const std::optional<RateEstimate>& estimate) {
  if (!estimate)
    return std::nullopt;
  const int decimals = marginDecimals(estimate->marginHz);
  return ShownRate{std::llround(estimate->hz * 1000), decimals,
                   std::llround(estimate->marginHz * std::pow(10.0, decimals)), estimate->basis,
                   *estimate};
}

std::optional<RateEstimate> estimateOf(const std::optional<ShownRate>& shown) {
  if (!shown)
    return std::nullopt;
  return shown->estimate;
}

struct Figures {
  int fps = 0;
  std::string average;
  std::string worst;
  int late = 0;     // every late frame the window saw
  int ownLate = 0;  // of those, the tool's own
  TimingSource timing = TimingSource::timer;
  std::optional<ShownRate> rate;
  RateVerdict verdict;
  bool operator==(const Figures&) const = default;
};

// What the measured section shows, and what its live region says (at most once a second); the
// section is rebuilt only when one of them changes.
struct MeasuredFigures {
  Figures shown;
  Figures said;
  bool operator==(const MeasuredFigures&) const = default;
};

// Calm colours: the one finding that something is wrong takes the error colour, a timer only
// says what this system cannot tell.
struct VerdictLook {
  char32_t icon;
  ui::Color color;
};

VerdictLook verdictLook(VerdictKind kind, const ui::ColorScheme& c) {
  switch (kind) {
    case VerdictKind::delivers:
      return {ui::icons::checkCircle, c.primary};
    case VerdictKind::differs:
      return {ui::icons::errorOutline, c.error};
    case VerdictKind::fraction:
      return {ui::icons::infoOutline, c.tertiary};
    case VerdictKind::timer:
    case VerdictKind::unknown:
      return {ui::icons::infoOutline, c.onSurfaceVariant};
    case VerdictKind::measuring:
      break;
  }
  return {ui::icons::hourglassEmpty, c.onSurfaceVariant};
}

// The verdict keeps two lines' room whatever it says, so the panel holds still when the
// measurement settles.
constexpr float kVerdictLines = 2;
constexpr float kVerdictIconSize = 18;

// `maxLines`: three; 0, all it takes, for enlarged text, whose lines hold few words.
ui::AnyView verdictRow(const std::string& text, VerdictKind kind, const ui::ThemeData& theme,
                       int maxLines) {
  const VerdictLook look = verdictLook(kind, theme.colorScheme);
  const ui::TextStyle style = theme.textTheme.bodyMedium.merge({.color = look.color});
  const float lineHeight = style.size.value_or(14) * style.height.value_or(20.0f / 14);
  return ui::ConstrainedBox(
      {.minHeight = kVerdictLines * lineHeight},
      ui::Row(
          {
              ui::Padding(ui::Insets{0, (lineHeight - kVerdictIconSize) / 2, 0, 0},
                          ui::Icon(look.icon, {.size = kVerdictIconSize, .color = look.color})),
              ui::SizedBox::width(6),
              ui::Expanded(
                  ui::Text(text, {.style = style, .maxLines = maxLines, .ellipsis = true})),
          },
          {.crossAxisAlignment = ui::CrossAxisAlignment::start}));
}

ui::AnyView measuredSection(const AppStrings& strings, const ui::ThemeData& theme, double modeHz) {
  const ui::TextStyle fpsStyle =
      theme.textTheme.headlineSmall.merge({.weight = 800, .color = theme.colorScheme.primary});
  auto live = std::make_shared<LiveThrottle<Figures>>();
  // The measured rate's digits settle over seconds: taken anew four times a second, they stay
  // readable and the section is not rebuilt at every frame.
  auto rate = std::make_shared<LiveThrottle<std::optional<ShownRate>>>(250'000);
  return ui::Selector<state::NotifierProvider<FpsController>, MeasuredFigures>(
      fpsProvider,
      [live, rate, modeHz](ui::BuildContext& context) {
        const FpsController& controller = context.notifier(fpsProvider);
        const std::shared_ptr<FrameMeasurement>& measurement =
            context.read(frameMeasurementProvider);
        const std::int64_t now = controller.measuredNowUs();
        const FpsMeter& meter = controller.meter();
        Figures shown{meter.fpsAt(now),
                      app::core::formatFrameMs(meter.avgFrameMsAt(now)),
                      app::core::formatFrameMs(meter.worstFrameMs()),
                      meter.lateFrames(),
                      meter.ownLateFrames(),
                      controller.timingSource(),
                      rate->offer(shownRate(measurement->estimate()), now),
                      measurement->verdict(modeHz)};
        const Figures& said = live->offer(shown, now);
        return MeasuredFigures{std::move(shown), said};
      },
      [strings = &strings, theme, fpsStyle, modeHz, bodyStyle = theme.textTheme.bodyMedium,
       mutedStyle = theme.textTheme.bodySmall.merge({.color = theme.colorScheme.onSurfaceVariant})](
          ui::BuildContext& context, const MeasuredFigures& figures) {
        const Figures& shown = figures.shown;
        // Enlarged text keeps the measured rate whole on further lines, two of them always taken
        // so the panel holds still while the figure's length changes.
        const int rateLines = ui::MediaData::of(context).textScale > 1 ? 3 : 1;
        const float rateHeight = 2 * bodyStyle.size.value_or(14) * bodyStyle.height.value_or(1);
        const Figures& said = figures.said;
        const std::optional<RateEstimate> shownEstimate = estimateOf(shown.rate);
        const std::optional<RateEstimate> saidEstimate = estimateOf(said.rate);
        ui::AnyView rateLine =
            ui::Text(measuredRateLine(shownEstimate, shown.verdict, *strings),
                     {.style = bodyStyle, .maxLines = rateLines, .ellipsis = true});
        std::string saying = strings->fpsLine(said.fps);
        saying += ", ";
        saying += strings->frameAvg(said.average);
        saying += ", ";
        saying += strings->frameWorst(said.worst);
        saying += ", ";
        saying += strings->lateFrames(said.late);
        saying += ", ";
        if (said.ownLate > 0) {
          saying += strings->ownLateFrames(said.ownLate);
          saying += ", ";
        }
        saying += strings->timingSourceLine(said.timing);
        saying += ", ";
        saying += measuredRateLine(saidEstimate, said.verdict, *strings);
        saying += ", ";
        saying += verdictLine(said.verdict, saidEstimate, modeHz, *strings);
        return ui::AnyView(ui::Semantics(
            {.role = ui::SemanticsRole::text,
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
                    // Only once the tool made one of them late: no room taken before.
                    shown.ownLate > 0 ? ui::AnyView(ui::Text(strings->ownLateFrames(shown.ownLate),
                                                             {.style = bodyStyle}))
                                      : gap(0),
                    gap(kLineGap),
                    ui::Text(std::string(strings->timingSourceLine(shown.timing)),
                             {.style = mutedStyle}),
                    gap(kLineGap),
                    rateLines > 1 ? ui::AnyView(ui::ConstrainedBox({.minHeight = rateHeight},
                                                                   std::move(rateLine)))
                                  : std::move(rateLine),
                    gap(kLineGap),
                    verdictRow(verdictLine(shown.verdict, shownEstimate, modeHz, *strings),
                               shown.verdict.kind, theme, rateLines > 1 ? 0 : 3),
                },
                {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                 .mainAxisSize = ui::MainAxisSize::min})));
      });
}

// "2027-01-04" in the computer's own time zone.
std::string localDate() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  char text[16] = {};
  if (local == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d", local) == 0)
    return {};
  return text;
}

// How long the button says the copy went through, or did not.
constexpr std::int64_t kCopyNoteUs = 2'000'000;

// Reset meter and Copy results beside it, with its label, or as its icon alone with the label as
// its tooltip. After a press Copy results says briefly whether the report reached the
// clipboard, keeping its form meanwhile.
class BottomButtons : public ui::StatefulView {
 public:
  BottomButtons(ui::AnyView reset, const AppStrings& strings)
      : reset_(std::move(reset)), strings_(&strings) {}
  std::unique_ptr<ui::ViewStateBase> createState() const override;

  const ui::AnyView& reset() const { return reset_; }
  const AppStrings& strings() const { return *strings_; }

 private:
  ui::AnyView reset_;
  const AppStrings* strings_;
};

class BottomButtonsState : public ui::ViewState<BottomButtons> {
 public:
  enum class Note { none, copied, failed };

  void init() override {
    ticker_ = createTicker([this](std::int64_t elapsedUs) {
      if (elapsedUs < kCopyNoteUs)
        return;
      ticker_->stop();
      setState([this] { note_ = Note::none; });
    });
  }
  void dispose() override {
    ticker_.reset();
    ViewState::dispose();
  }

  ui::AnyView build(ui::BuildContext&) override {
    const AppStrings& strings = view().strings();
    const std::string label(note_ == Note::copied   ? strings.copiedNote()
                            : note_ == Note::failed ? strings.copyFailed()
                                                    : strings.copyButton());
    const char32_t icon = note_ == Note::copied   ? ui::icons::check
                          : note_ == Note::failed ? ui::icons::errorOutline
                                                  : ui::icons::contentCopy;
    ui::AnyView labelled = ui::OutlinedButton(
        {.label = label, .icon = icon, .iconSize = 18, .onPressed = [this] { copy(); }});
    ui::AnyView iconOnly = ui::IconButton(
        {.icon = icon, .onPressed = [this] { copy(); }, .tooltip = label, .iconSize = 20});
    return ButtonRow(view().reset(), std::move(labelled), std::move(iconOnly),
                     {.spacing = kButtonGap, .holdForm = note_ != Note::none});
  }

 private:
  void copy() {
    ui::BuildContext& context = this->context();
    const AppStrings& strings = *context.read(appStringsProvider);
    const FpsController& controller = context.notifier(fpsProvider);
    const FrameMeasurement& measurement = *context.read(frameMeasurementProvider);
    const auto& query = context.read(displayInfoProvider);
    ResultsFigures figures;
    figures.product = std::string("Velisto ") + kProductVersion;
    figures.system = systemName();
    double modeHz = 0;
    if (query.hasValue() && query.value().has_value()) {
      figures.display = *query.value();
      modeHz = modeRateHz(*figures.display);
    }
    figures.estimate = measurement.estimate();
    figures.source = measurement.source();
    figures.verdict = measurement.verdict(modeHz);
    const std::int64_t now = controller.measuredNowUs();
    const FpsMeter& meter = controller.meter();
    figures.fps = meter.fpsAt(now);
    figures.averageMs = app::core::formatFrameMs(meter.avgFrameMsAt(now));
    figures.worstMs = app::core::formatFrameMs(meter.worstFrameMs());
    figures.lateFrames = meter.lateFrames();
    figures.ownLateFrames = meter.ownLateFrames();
    figures.date = localDate();
    const RateSwitchStatus& switching = context.read(rateSwitchProvider);
    figures.sweep = switching.results;
    figures.sweepBest = switching.best;
    const std::vector<RateChoice> choices =
        figures.display ? rateChoices(*figures.display) : std::vector<RateChoice>{};
    for (const RateSweep::Row& row : figures.sweep)
      figures.sweepLabels.push_back(rateDigits(row.rate, choices));
    const bool copied = context.runner().setClipboardText(resultsReport(figures, strings));
    setState([this, copied] { note_ = copied ? Note::copied : Note::failed; });
    ticker_->stop();
    ticker_->start();
  }

  std::unique_ptr<ui::Ticker> ticker_;
  Note note_ = Note::none;
};

std::unique_ptr<ui::ViewStateBase> BottomButtons::createState() const {
  return std::make_unique<BottomButtonsState>();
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
  // Beside the reset, with its label where both fit whole, else as its icon; Tab reaches it
  // after the reset.
  ui::AnyView buttons = BottomButtons(std::move(reset), strings);
  ui::AnyView sections = ui::Column(
      {
          app::core::MirzolSectionHeader(std::string(strings.displayHeader())),
          gap(kHeadingGap),
          displaySection(query, strings, theme, context.notifier(rateSwitchProvider)),
          gap(kSectionGap),
          app::core::MirzolSectionHeader(std::string(strings.measuredHeader())),
          gap(kHeadingGap),
          // Changes about once a second while the rest of the panel stays.
          ui::RepaintBoundary(measuredSection(strings, theme, refreshHz)),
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
                                                 std::move(buttons), kAdviceGap)),
                  {.anchor = ui::ScrollAnchor::end,
                   .fillViewport = true,
                   .indicator = ui::ScrollIndicator{.color = c.outline},
                   .fade = ui::ScrollFade{.color = theme.pageBackground}}))));
}

ui::AnyView VelistoHome::build(ui::BuildContext&) const {
  ui::AnyView row = ui::Row(
      {
          RateSwitchDriver(ui::RepaintBoundary(ControlPanel())),
          ui::VerticalDivider({.space = 1, .thickness = 1}),
          ui::Expanded(VsyncArea()),
      },
      {.crossAxisAlignment = ui::CrossAxisAlignment::stretch});
  return MeasurementGuard(ui::Layer("screenshot-root", app::core::MirzolShell(std::move(row))));
}

}  // namespace app::product
