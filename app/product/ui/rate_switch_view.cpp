/*
 * Draws the controls that change the display's refresh rate: a chip for each offered rate, the bar
 * of a rate on trial, the progress of a sweep over the rates and the list of its results. The
 * views hold no switching logic: they read a RateSwitchStatus from rateSwitchProvider and their
 * buttons call the RateSwitchController, whose changes bring the panel a new status to build from.
 * RateSwitchDriver moves the controller on, calling advance() at each tick while it is busy, and
 * stops when it is not. The callbacks keep a plain pointer to the controller, so it has to outlive
 * the views.
 */
#include "app/product/ui/rate_switch_view.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/app/shell/mirzol_section_header.h"
#include "app/product/di/rate_switch_provider.h"
#include "app/product/l10n/app_strings.h"
#include "app/product/logic/rate_text.h"
#include "app/product/logic/results_report.h"
#include "ui/core/focus_manager.h"
#include "ui/core/focus_node.h"
#include "ui/core/key_dispatcher.h"
#include "ui/core/runner.h"
#include "ui/core/state_scope.h"
#include "ui/core/ticker.h"
#include "ui/material/buttons.h"
#include "ui/material/icons.h"
#include "ui/material/progress_indicator.h"
#include "ui/material/tap_area.h"
#include "ui/material/theme.h"
#include "ui/material/tooltip.h"
#include "ui/views/decorated_box.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"
#include "ui/views/icon.h"
#include "ui/views/padding.h"
#include "ui/views/semantics.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"
#include "ui/views/wrap.h"

namespace app::product {
namespace {

constexpr float kGap = 8;
// Used for the chip's face and for its tap area alike, so the press overlay keeps to the chip's
// rounded shape.
constexpr float kChipRadius = 14;

// Plain text to a screen reader, with an optional value after the name. Unlike announced(), it is
// not a live region, so a change in it is not spoken unasked.
ui::AnyView spoken(std::string text, ui::AnyView view, std::string value = {}) {
  return ui::Semantics(
      {.role = ui::SemanticsRole::text, .name = std::move(text), .value = std::move(value)},
      std::move(view));
}

// A text that a screen reader says when it appears or changes.
ui::AnyView announced(std::string text, ui::AnyView view) {
  return ui::Semantics(
      {.role = ui::SemanticsRole::text, .name = std::move(text), .livePolite = true},
      std::move(view));
}

std::string digitsOf(const RefreshRational& rate, const std::vector<RateChoice>& choices) {
  return rateDigits(rate, choices);
}

// Where no choice is current this is a default RefreshRational. The result is what choose() and
// startSweep() get as the rate now running, and what result rows are compared with to find the one
// in use.
RefreshRational runningRate(const DisplayInfo& info) {
  return currentChoice(info).value_or(RefreshRational{});
}

// The current rate gives a plain text whose value is `currentLine`; another rate gives a button
// that calls `onChoose`. The face is built first, as both forms show it and differ only in
// colours.
ui::AnyView chip(const RateChoice& choice, const AppStrings& strings, const ui::ThemeData& theme,
                 const std::string& currentLine, std::function<void()> onChoose) {
  const ui::ColorScheme& c = theme.colorScheme;
  const bool current = choice.label.current;
  ui::TextStyle style = theme.textTheme.labelMedium.merge(
      {.weight = 700, .color = current ? c.onPrimary : c.onSurface});
  ui::AnyView face =
      ui::DecoratedBox({.color = current ? c.primary : c.surfaceContainerHighest,
                        .border = theme.contrastBorder(),
                        .radii = ui::Radii::all(kChipRadius)},
                       ui::Padding(ui::Insets::symmetric(10, 4),
                                   ui::Text(choice.label.text, {.style = std::move(style)})));
  // Returns before the tap area is made, so the current chip can be neither pressed nor focused,
  // and the callback passed for it is dropped.
  if (current)
    return spoken(choice.label.text, std::move(face), currentLine);
  const std::string tip = strings.switchTo(choice.label.text);
  // `onChoose` is copied into both the semantics node and the tap area, so invoking the chip from
  // a screen reader does the same as tapping it. The tip serves twice too, as the spoken value and
  // as the tooltip.
  return ui::Semantics({.role = ui::SemanticsRole::button,
                        .name = strings.rateName(choice.label.text),
                        .value = tip,
                        .focusable = true,
                        .onInvoke = onChoose},
                       ui::Tooltip(tip, ui::TapArea({.onTap = onChoose,
                                                     .radii = ui::Radii::all(kChipRadius),
                                                     .overlayColor = c.onSurface},
                                                    std::move(face))));
}

// The bar of a rate on trial. Opened from the keyboard, it takes the focus on Keep, which Enter
// then presses; Escape gives the rate back wherever the focus is.
class KeepBar : public ui::StatefulView {
 public:
  // Takes only the seconds out of the status and keeps no reference to it. The panel makes a new
  // KeepBar at each of its builds, so the countdown reaches the screen through a fresh view.
  KeepBar(const RateSwitchStatus& status, std::string trying, std::string from)
      : seconds_(status.secondsLeft), trying_(std::move(trying)), from_(std::move(from)) {}
  std::unique_ptr<ui::ViewStateBase> createState() const override;

  int seconds() const { return seconds_; }
  const std::string& trying() const { return trying_; }
  const std::string& from() const { return from_; }

 private:
  int seconds_;
  std::string trying_;
  std::string from_;
};

// Holds what has to last longer than one KeepBar: the focus node of the Keep button and the ticker
// that moves the focus there once. The seconds and rates are read from view() at each build
// instead of being stored here.
class KeepBarState : public ui::ViewState<KeepBar> {
 public:
  void init() override {
    // The chip that had the focus becomes the current one, which takes none.
    if (!context().runner().focus().keyboardMode())
      return;
    // The node is handed to its button only in build(), so the request waits for a tick instead of
    // being made here. The ticker stops itself first, which makes this a single request: a later
    // move of the focus by the user is not undone.
    focusTicker_ = createTicker([this](std::int64_t) {
      focusTicker_->stop();
      context().runner().focus().requestFocus(keep_);
    });
    focusTicker_->start();
  }
  void dispose() override {
    // The ticker's callback uses this state and its node, so it goes before the rest is taken
    // down. It is null when the bar was not opened from the keyboard, and the reset then does
    // nothing.
    focusTicker_.reset();
    ViewState::dispose();
  }

  ui::AnyView build(ui::BuildContext& context) override {
    const AppStrings& strings = *context.watch(appStringsProvider);
    const ui::ThemeData& theme = ui::Theme::of(context);
    const ui::ColorScheme& c = theme.colorScheme;
    RateSwitchController* controller = &context.notifier(rateSwitchProvider);
    const KeepBar& bar = view();
    // The text drawn carries the exact seconds, while the spoken name below has its own rounded
    // count.
    const std::string prompt = strings.keepPrompt(bar.trying(), bar.from(), bar.seconds());
    // Said at the start and every five seconds, not at every one.
    const int said = (bar.seconds() + 4) / 5 * 5;
    // The rounding goes up to a multiple of five: 15 down to 11 seconds all give 15, 10 gives 10,
    // 1 gives 5 and 0 gives 0. For example 11 is (11 + 4) / 5 = 3 in whole numbers, times 5. The
    // name stays equal between those steps, so the live region has nothing new to say.
    return ui::Semantics(
        {.role = ui::SemanticsRole::group,
         .name = strings.keepPrompt(bar.trying(), bar.from(), said),
         .livePolite = true},
        ui::DecoratedBox(
            {.color = c.secondaryContainer,
             .border = theme.contrastBorder(),
             .radii = ui::Radii::all(12)},
            ui::Padding(
                ui::Insets::all(12),
                ui::Column(
                    {
                        ui::Text(prompt, {.style = theme.textTheme.bodyMedium.merge(
                                              {.weight = 700, .color = c.onSecondaryContainer})}),
                        ui::SizedBox::height(kGap),
                        ui::Wrap(
                            {
                                ui::OutlinedButton(
                                    {.label = std::string(strings.keepButton()),
                                     .icon = ui::icons::check,
                                     .onPressed = [controller] { controller->keep(); },
                                     .focusNode = &keep_}),
                                ui::OutlinedButton(
                                    {.label = std::string(strings.returnButton()),
                                     .icon = ui::icons::arrowBack,
                                     .onPressed = [controller] { controller->giveBack(); }}),
                            },
                            {.spacing = kGap, .runSpacing = kGap}),
                    },
                    {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                     .mainAxisSize = ui::MainAxisSize::min}))));
  }

 private:
  // The Keep button gets the address of this node, so it belongs to the state and not to the view,
  // which is replaced while the seconds run.
  ui::FocusNode keep_;
  std::unique_ptr<ui::Ticker> focusTicker_;
};

std::unique_ptr<ui::ViewStateBase> KeepBar::createState() const {
  return std::make_unique<KeepBarState>();
}

// The same text is drawn and announced. It takes the width left beside the icon, so a long message
// wraps there instead of running out of the row.
ui::AnyView problemLine(const std::string& text, const ui::ThemeData& theme) {
  const ui::ColorScheme& c = theme.colorScheme;
  return announced(
      text, ui::Row(
                {
                    ui::Icon(ui::icons::errorOutline, {.size = 18, .color = c.error}),
                    ui::SizedBox::width(6),
                    ui::Expanded(ui::Text(
                        text, {.style = theme.textTheme.bodyMedium.merge({.color = c.error})})),
                },
                {.crossAxisAlignment = ui::CrossAxisAlignment::start}));
}

// A bar filled to `percent`.
ui::AnyView progressBar(int percent, const ui::ColorScheme& c) {
  // The two parts share the width by flex: 30 percent gives 30 to the filled part and 70 to the
  // empty one. The clamp keeps both shares from going negative when the percent is out of range.
  const int done = std::clamp(percent, 0, 100);
  ui::ViewList parts;
  // A part with no share is left out instead of being added with a flex of zero. At 0 only the
  // empty part is there and at 100 only the filled one; each is 4 high, so the bar keeps its
  // height throughout.
  if (done > 0) {
    parts.push_back(ui::Expanded(
        ui::DecoratedBox({.color = c.primary, .radii = ui::Radii::all(2)}, ui::SizedBox::height(4)),
        done));
  }
  if (done < 100)
    parts.push_back(ui::Expanded(ui::SizedBox::height(4), 100 - done));
  return ui::DecoratedBox({.color = c.surfaceContainerHighest, .radii = ui::Radii::all(2)},
                          ui::Row(std::move(parts)));
}

ui::AnyView sweepProgress(const RateSwitchStatus& status, const std::string& rate,
                          const AppStrings& strings, const ui::ThemeData& theme,
                          RateSwitchController* controller) {
  const ui::ColorScheme& c = theme.colorScheme;
  // The index counts from zero and the text from one: index 0 of 4 is given as 1 and 4. The live
  // region below wraps only this text, so it speaks when the rate or its place changes and not at
  // each step of the bar.
  const std::string text = strings.sweepProgress(rate, static_cast<int>(status.sweepIndex) + 1,
                                                 static_cast<int>(status.sweepCount));
  return ui::DecoratedBox(
      {.color = c.surfaceContainerLow,
       .border = ui::BorderSide{c.outlineVariant, 1},
       .radii = ui::Radii::all(12)},
      ui::Padding(
          ui::Insets::all(12),
          ui::Column(
              {
                  announced(
                      text,
                      ui::Row({
                          ui::SizedBox::square(
                              16, ui::CircularProgressIndicator({.size = 16, .strokeWidth = 2})),
                          ui::SizedBox::width(kGap),
                          ui::Expanded(ui::Text(
                              text, {.style = theme.textTheme.bodyMedium.merge({.weight = 700})})),
                      })),
                  ui::SizedBox::height(kGap),
                  progressBar(status.sweepPercent, c),
                  ui::SizedBox::height(kGap),
                  ui::Row({ui::OutlinedButton(
                      {.label = std::string(strings.cancelButton()),
                       .icon = ui::icons::close,
                       .onPressed = [controller] { controller->cancelSweep(); }})}),
              },
              {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
               .mainAxisSize = ui::MainAxisSize::min})));
}

// One rate's result: its rate and measured rate, then its late frames and the verdict; the
// best one marked. A button that puts the rate on trial, but for the rate in use.
ui::AnyView resultRow(const RateSweep::Row& row, bool best, const std::string& rate,
                      const AppStrings& strings, const ui::ThemeData& theme,
                      std::function<void()> onChoose) {
  const ui::ColorScheme& c = theme.colorScheme;
  const ui::TextStyle body = theme.textTheme.bodySmall.merge({.color = c.onSurfaceVariant});
  const std::string name = strings.rateName(rate);
  std::string measured;
  std::string details;
  // A rate the display did not switch to has no figures to show: the measured text stays empty,
  // the details hold just that message, and the reading is not used for either.
  if (!row.switched) {
    details = std::string(strings.sweepNotSwitched());
  } else {
    measured = measuredRateLine(row.reading.estimate, row.reading.verdict, strings);
    details = strings.lateFrames(row.reading.lateFrames);
    // Under a timer the note above the rows says it once.
    if (row.reading.verdict.kind != VerdictKind::timer) {
      // The details then read as the late frames, a dot, and the verdict, which is judged against
      // the row's own rate in hertz.
      details += " · ";
      details += verdictLine(row.reading.verdict, row.reading.estimate, row.rate.hz(), strings);
    }
  }
  // The measured text is the part that stretches, so the badge added after it for the best row
  // stands at the far end, and a long text is cut after two lines instead of pushing the badge
  // out.
  ui::ViewList top{
      ui::Text(name, {.style = theme.textTheme.labelLarge.merge({.weight = 700})}),
      ui::SizedBox::width(kGap),
      ui::Expanded(ui::Text(measured, {.style = body, .maxLines = 2, .ellipsis = true}))};
  if (best) {
    top.push_back(ui::DecoratedBox(
        {.color = c.primaryContainer,
         .border = theme.contrastBorder(),
         .radii = ui::Radii::all(10)},
        ui::Padding(
            ui::Insets::symmetric(8, 2),
            ui::Row({ui::Icon(ui::icons::checkCircle, {.size = 14, .color = c.onPrimaryContainer}),
                     ui::SizedBox::width(4),
                     ui::Text(std::string(strings.sweepBest()),
                              {.style = theme.textTheme.labelSmall.merge(
                                   {.weight = 700, .color = c.onPrimaryContainer})})},
                    {.mainAxisSize = ui::MainAxisSize::min}))));
  }
  ui::AnyView face = ui::Padding(
      ui::Insets::symmetric(8, 6),
      ui::Column({ui::Row(std::move(top), {.crossAxisAlignment = ui::CrossAxisAlignment::start}),
                  ui::SizedBox::height(2),
                  ui::Text(details, {.style = body, .maxLines = 2, .ellipsis = true})},
                 {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                  .mainAxisSize = ui::MainAxisSize::min}));
  // A screen reader gets the row as one line made from the row's data, not as the separate texts
  // drawn above.
  std::string said = sweepRowLine(row, rate, best, strings);
  // An empty callback is how the caller marks the rate in use. The row then keeps its button role
  // but is disabled, takes no focus and offers no switch in its value.
  const bool enabled = static_cast<bool>(onChoose);
  return ui::Semantics(
      {.role = ui::SemanticsRole::button,
       .name = std::move(said),
       .value = enabled ? strings.switchTo(rate) : std::string(),
       .focusable = enabled,
       .disabled = !enabled,
       .onInvoke = onChoose},
      ui::DecoratedBox(
          {.color = best ? c.surfaceContainerHigh : c.surfaceContainerLow,
           .border = best ? std::optional<ui::BorderSide>(ui::BorderSide{c.primary, 1})
                          : theme.contrastBorder(),
           .radii = ui::Radii::all(8)},
          ui::TapArea({.onTap = onChoose, .radii = ui::Radii::all(8)}, std::move(face))));
}

ui::AnyView results(const RateSwitchStatus& status, const std::vector<RateChoice>& choices,
                    const RefreshRational& running, const AppStrings& strings,
                    const ui::ThemeData& theme, RateSwitchController* controller) {
  const ui::ColorScheme& c = theme.colorScheme;
  // One switched row with a timer verdict is enough to put the note above the whole list. Rows
  // that did not switch are passed over, as their reading says nothing.
  const bool timer = std::any_of(status.results.begin(), status.results.end(), [](const auto& row) {
    return row.switched && row.reading.verdict.kind == VerdictKind::timer;
  });
  ui::ViewList rows;
  const std::string header(strings.sweepHeader());
  rows.push_back(app::core::MirzolSectionHeader(header));
  rows.push_back(ui::SizedBox::height(4));
  std::string summary;
  if (timer) {
    const std::string note(strings.sweepTimerNote());
    rows.push_back(
        ui::Text(note, {.style = theme.textTheme.bodySmall.merge({.color = c.tertiary})}));
    summary = note;
  } else if (status.best) {
    // `best` is an index into `results`, so the two have to come from the same sweep. This line
    // runs only without a timer verdict; the summary stays empty when there is neither a timer nor
    // a best row.
    summary = strings.rateName(digitsOf(status.results[*status.best].rate, choices)) + ", " +
              std::string(strings.sweepBest());
  }
  for (std::size_t i = 0; i < status.results.size(); ++i) {
    const RateSweep::Row& row = status.results[i];
    std::function<void()> onChoose;
    // The row of the running rate is left without a callback, which resultRow() shows as a
    // disabled button.
    if (!(row.rate == running)) {
      // Both rates are captured by value, since the status and the locals of the build that made
      // this row may be gone by the time it is pressed.
      onChoose = [controller, running, rate = row.rate] { controller->choose(running, rate); };
    }
    rows.push_back(ui::SizedBox::height(4));
    // An empty `best` compares unequal to every index, so no row is marked when the sweep found no
    // best rate.
    rows.push_back(resultRow(row, status.best == i, digitsOf(row.rate, choices), strings, theme,
                             std::move(onChoose)));
  }
  // The whole list is one live group, with the header as its name and the timer note or the best
  // rate as its value, so the outcome can be heard without going through the rows.
  return ui::Semantics(
      {.role = ui::SemanticsRole::group,
       .name = header,
       .value = std::move(summary),
       .livePolite = true},
      ui::Column(std::move(rows), {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                   .mainAxisSize = ui::MainAxisSize::min}));
}

// Ties the ticker and the Escape handler to the controller's busy(). Everything goes through
// follow(), which can be called at any time and as often as needed, as it changes only what does
// not yet match.
class RateSwitchDriverState : public ui::ViewState<RateSwitchDriver> {
 public:
  void init() override {
    state::Container& container = context().container();
    controller_ = &container.notifier(rateSwitchProvider);
    // follow() comes after advance() so that a step which ends the trial or the sweep also stops
    // the ticker in the same tick.
    ticker_ = createTicker([this](std::int64_t) {
      controller_->advance();
      follow();
    });
    // The ticker is idle until something starts, so this listener is what sets it going when a
    // button elsewhere begins a trial or a sweep. It has to come after the ticker is made, because
    // follow() uses the ticker without a null check.
    subscription_ = container.listen(rateSwitchProvider, [this] { follow(); });
    // Covers a trial or sweep that was already going when this state was made, for which no change
    // would be reported.
    follow();
  }
  void dispose() override {
    // The listener goes first: it calls follow(), which must not run once the ticker is gone.
    subscription_ = {};
    keys_.reset();
    ticker_.reset();
    ViewState::dispose();
  }
  // Watches nothing, so the ticks and the changes of status do not rebuild the child from here.
  ui::AnyView build(ui::BuildContext&) override { return view().child(); }

 private:
  // Frames and Escape only while something goes.
  void follow() {
    // Nothing is going: the ticker stops, so no frames are asked for, and the key handler is
    // dropped, so Escape is left to the rest of the program.
    if (!controller_->busy()) {
      if (ticker_->isActive())
        ticker_->stop();
      keys_.reset();
      escapeHeld_ = false;
      return;
    }
    if (!ticker_->isActive())
      ticker_->start();
    // follow() runs at each tick, so the flag keeps the handler from being registered anew each
    // time while the work lasts.
    if (!escapeHeld_) {
      keys_ = context().runner().keys().add([this](const ui::KeyEvent& event) {
        // Releases, other keys and an Escape with nothing going give false; true is given only
        // when the Escape was acted on.
        if (!event.down || event.key != ui::Key::escape || !controller_->busy())
          return false;
        // A trial comes before a sweep: if one is on, Escape gives the rate back, and otherwise
        // what is busy is the sweep, which is cancelled.
        if (controller_->state().trial)
          controller_->giveBack();
        else
          controller_->cancelSweep();
        return true;
      });
      escapeHeld_ = true;
    }
  }

  RateSwitchController* controller_ = nullptr;
  std::unique_ptr<ui::Ticker> ticker_;
  state::Subscription subscription_;
  // Holds the Escape handler while the controller is busy and is empty the rest of the time, in
  // step with `escapeHeld_`.
  state::Subscription keys_;
  bool escapeHeld_ = false;
};

}  // namespace

// Makes the chips in the order rateChoices() gives and lets them wrap onto further lines. The
// controller comes by reference but is kept as a pointer in each callback, so it must outlive the
// returned view.
ui::AnyView rateChips(const DisplayInfo& info, const AppStrings& strings,
                      const ui::ThemeData& theme, const std::string& currentLine,
                      RateSwitchController& controller) {
  const RefreshRational running = runningRate(info);
  ui::ViewList chips;
  for (const RateChoice& choice : rateChoices(info)) {
    // Each callback copies the running rate and its own, so it does not depend on `info` after
    // this call. The current choice gets one as well, which chip() leaves unused.
    chips.push_back(chip(choice, strings, theme, currentLine,
                         [controller = &controller, running, rate = choice.rate] {
                           controller->choose(running, rate);
                         }));
  }
  return ui::Wrap(std::move(chips), {.spacing = 6, .runSpacing = 6});
}

// Stacks the parts that apply, top to bottom: the trial's bar, the problem, the sweep's progress
// or its start button, then the results. The trial and the problem are tested on their own, so
// either can stand above the others.
ui::AnyView RateSwitchPanel::build(ui::BuildContext& context) const {
  const RateSwitchStatus& status = context.watch(rateSwitchProvider);
  const AppStrings& strings = *context.watch(appStringsProvider);
  const ui::ThemeData& theme = ui::Theme::of(context);
  RateSwitchController* controller = &context.notifier(rateSwitchProvider);
  const std::vector<RateChoice> choices = rateChoices(info_);
  const RefreshRational running = runningRate(info_);

  ui::ViewList parts;
  // Puts the gap before each part, the first included, so the panel also keeps its distance from
  // what stands above it and adds no space when it has no parts.
  const auto add = [&parts](ui::AnyView view) {
    parts.push_back(ui::SizedBox::height(kGap));
    parts.push_back(std::move(view));
  };
  if (status.trial) {
    add(KeepBar(status, digitsOf(status.trying, choices), digitsOf(status.returningTo, choices)));
  }
  if (status.problem) {
    add(problemLine(strings.switchProblem(*status.problem, digitsOf(status.problemRate, choices)),
                    theme));
  }
  // While a sweep goes, its progress takes the place of the start button, so a second one cannot
  // be started from here. The button needs at least two choices, as with one there is nothing to
  // compare.
  if (status.sweeping) {
    add(sweepProgress(status, digitsOf(status.sweepRate, choices), strings, theme, controller));
  } else if (choices.size() >= 2) {
    // The sweep needs only the rates, in the order of the choices. The list is copied into the
    // callback because it is a local of this build.
    std::vector<RefreshRational> rates;
    for (const RateChoice& choice : choices)
      rates.push_back(choice.rate);
    add(ui::Row({ui::OutlinedButton(
        {.label = std::string(strings.sweepButton()),
         .icon = ui::icons::timelapse,
         .onPressed = [controller, running, rates] { controller->startSweep(running, rates); }})}));
  }
  // Results already in the status stay hidden while a sweep is running.
  if (!status.sweeping && !status.results.empty())
    add(results(status, choices, running, strings, theme, controller));
  // Reached with fewer than two choices and no trial, problem, sweep or results; the panel then
  // takes up no height.
  if (parts.empty())
    return ui::SizedBox::height(0);
  return ui::Column(std::move(parts), {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                       .mainAxisSize = ui::MainAxisSize::min});
}

std::unique_ptr<ui::ViewStateBase> RateSwitchDriver::createState() const {
  return std::make_unique<RateSwitchDriverState>();
}

}  // namespace app::product
