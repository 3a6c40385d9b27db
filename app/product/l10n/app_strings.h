#pragma once

#include <string>
#include <string_view>

#include "app/core/app/mirzol_locale.h"
#include "app/product/logic/rate_switch.h"
#include "app/product/logic/rate_verdict.h"
#include "app/product/logic/timing_source.h"
#include "state/container.h"

namespace app::product {

// Who reported the display modes. The texts that say a report is missing name Windows where it
// made the report; elsewhere the query goes through parts the user never sees, so none is named.
enum class ModeReporter { windows, unnamed };

// The reporter of this build, defined by the platform's own file.
extern const ModeReporter kModeReporter;

// Every text the measurement screen shows, in one interface language. Implementations hold no
// state; each language has one shared instance that lives for the whole run. Integers are
// written as plain decimal digits, never grouped.
class AppStrings {
 public:
  virtual ~AppStrings() = default;

  virtual std::string_view displayHeader() const = 0;
  // "2560 × 1440" in every language.
  virtual std::string resolutionLine(int width, int height) const = 0;
  // The rate of the current mode (digits, as its label among the offered rates shows it)
  // followed by the language's suffix.
  virtual std::string currentHz(std::string_view hz) const = 0;
  // In place of currentHz when the system gives no rate (0 or 1, the hardware's default).
  virtual std::string_view currentHzNotReported() const = 0;
  virtual std::string_view reportedHeader() const = 0;
  // In place of the list of rates when it is empty, worded for this build's reporter.
  std::string_view reportedNone() const { return reportedNoneFrom(kModeReporter); }
  virtual std::string_view reportedNoneFrom(ModeReporter reporter) const = 0;
  // Switching the rate from the panel; `hz` arrives as its label shows it ("120", "59.94").
  // A rate with the language's unit ("120 Hz").
  virtual std::string rateName(std::string_view hz) const = 0;
  // A rate's button: its tooltip and description.
  virtual std::string switchTo(std::string_view hz) const = 0;
  // The bar after a switch; `seconds` counts down to the return.
  virtual std::string keepPrompt(std::string_view hz, std::string_view fromHz,
                                 int seconds) const = 0;
  virtual std::string_view keepButton() const = 0;
  virtual std::string_view returnButton() const = 0;
  // What went wrong with the switch to `hz` (notReturned: `hz` is the rate from before).
  virtual std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const = 0;
  // The run through every offered rate, its progress (`index` counts from 1), its results.
  virtual std::string_view sweepButton() const = 0;
  virtual std::string sweepProgress(std::string_view hz, int index, int count) const = 0;
  virtual std::string_view cancelButton() const = 0;
  virtual std::string_view sweepHeader() const = 0;
  // A row's mark: the highest rate delivered without a late frame.
  virtual std::string_view sweepBest() const = 0;
  // In place of the figures of a rate the system would not set.
  virtual std::string_view sweepNotSwitched() const = 0;
  // Above the results when a timer paced the frames.
  virtual std::string_view sweepTimerNote() const = 0;
  virtual std::string_view notDetected() const = 0;
  virtual std::string_view measuredHeader() const = 0;
  // "144 FPS" in every language.
  virtual std::string fpsLine(int fps) const = 0;
  // `ms` arrives formatted (one digit after a full stop) or as the placeholder "—" and is shown
  // unchanged between the language's prefix and unit.
  virtual std::string frameAvg(std::string_view ms) const = 0;
  virtual std::string frameWorst(std::string_view ms) const = 0;
  // How many frames came late since the meter was reset; plain digits in every language.
  virtual std::string lateFrames(int count) const = 0;
  // How many of those the tool itself made late (its own work or wake-up ran past the refresh),
  // shown under them while there are any; plain digits in every language.
  virtual std::string ownLateFrames(int count) const = 0;
  // The exact rate of the window's monitor; `hz` arrives with three digits after a full stop.
  virtual std::string exactRate(std::string_view hz) const = 0;
  // In place of exactRate when the platform gives no exact rate, in the same words.
  virtual std::string_view exactRateUnknown() const = 0;
  // The frame-time graph's label of the expected interval; `ms` formatted as for frameAvg.
  virtual std::string graphExpected(std::string_view ms) const = 0;
  // Where the measured figures' times come from.
  virtual std::string_view timingSourceLine(TimingSource source) const = 0;
  virtual std::string_view infoText() const = 0;
  // The estimated rate of the display; `hz` and `margin` arrive formatted ("143.857", "0.002").
  virtual std::string measuredRate(std::string_view hz, std::string_view margin) const = 0;
  // In place of measuredRate while the margin is still too wide.
  virtual std::string_view measuringRate() const = 0;
  // Only the frames' arrival is known, at `hz` (formatted as for measuredRate).
  virtual std::string framesArrive(std::string_view hz) const = 0;
  // The verdict in a short sentence: `hz` is the measured rate, `modeHz` the mode's exact rate
  // (both formatted), `divisor` the fraction's (2 for a half).
  virtual std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                              int divisor) const = 0;
  virtual std::string_view copyButton() const = 0;
  // Said briefly after the results went to the clipboard, or could not.
  virtual std::string_view copiedNote() const = 0;
  virtual std::string_view copyFailed() const = 0;
  // The copied report's lines: its title after the product and version, the system, the mode
  // ("1920 × 1080"), the span of the estimate (`text` in seconds, "10.0"), the date.
  virtual std::string reportTitle(std::string_view product) const = 0;
  virtual std::string reportSystem(std::string_view text) const = 0;
  virtual std::string reportMode(std::string_view text) const = 0;
  virtual std::string reportSpan(std::string_view text) const = 0;
  virtual std::string reportDate(std::string_view text) const = 0;
  virtual std::string_view resetButton() const = 0;
  virtual std::string_view stripeHint() const = 0;

 protected:
  AppStrings() = default;
  AppStrings(const AppStrings&) = default;
  AppStrings& operator=(const AppStrings&) = default;
};

// The texts of `locale`; English for a value without an entry.
const AppStrings& appStringsFor(app::core::MirzolLocale locale);

// The texts of the current interface language, never null; follows mirzolLocaleProvider.
extern const state::Provider<const AppStrings*> appStringsProvider;

// The shared instance of each language, one file each.
const AppStrings& appStringsEn();
const AppStrings& appStringsRu();
const AppStrings& appStringsId();
const AppStrings& appStringsCs();
const AppStrings& appStringsDe();
const AppStrings& appStringsEs();
const AppStrings& appStringsFr();
const AppStrings& appStringsIt();
const AppStrings& appStringsNl();
const AppStrings& appStringsPl();
const AppStrings& appStringsPt();
const AppStrings& appStringsSv();
const AppStrings& appStringsTr();
const AppStrings& appStringsZh();
const AppStrings& appStringsJa();
const AppStrings& appStringsKo();

}  // namespace app::product
