/*
 * Turns measurement values and states into the English sentences of a refresh-rate testing screen
 * and of its copied report. Callers get the single shared object from appStringsEn and use it
 * through the AppStrings base, so they need not know which language they hold. Its answers depend
 * only on the arguments, as the class adds no fields. Texts without inserted values are views of
 * literals, which stay valid for the whole run; texts with values are fresh strings that the
 * caller owns.
 */
#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// English texts of the measurement screen.
class AppStringsEn final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "Display"; }
  // Width comes first and height second; both are int, so swapped arguments would compile and
  // print a portrait size for a landscape one.
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  // An empty hz would leave just " Hz — current mode", so a rate that is not known belongs to
  // currentHzNotReported instead.
  std::string currentHz(std::string_view hz) const override {
    return std::string(hz) + " Hz — current mode";
  }
  std::string_view currentHzNotReported() const override {
    return "Current refresh rate not reported";
  }
  std::string_view reportedHeader() const override { return "Reported refresh rates"; }
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    // The test singles out one reporter, so an enumerator added later gets the general sentence
    // without a change here.
    return reporter == ModeReporter::windows ? "Windows reports no modes for this resolution"
                                             : "No modes reported for this resolution";
  }
  std::string rateName(std::string_view hz) const override { return std::string(hz) + " Hz"; }
  std::string switchTo(std::string_view hz) const override {
    // The view is copied into a std::string so that + can join it with the literals.
    return std::string("Switch to ") + std::string(hz) + " Hz";
  }
  // The order is the new rate, then the old one, then the seconds left: "144", "60" and 15 give
  // "Keep 144 Hz? Returning to 60 Hz in 15 s". The text is a snapshot, so a running countdown has
  // to ask for it again whenever the seconds change.
  std::string keepPrompt(std::string_view hz, std::string_view fromHz, int seconds) const override {
    return std::string("Keep ") + std::string(hz) + " Hz? Returning to " + std::string(fromHz) +
           " Hz in " + std::to_string(seconds) + "\u00a0s";
  }
  std::string_view keepButton() const override { return "Keep"; }
  std::string_view returnButton() const override { return "Return"; }
  std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const override {
    // There is no default label, so compilers that warn about unhandled enumerators can point here
    // when a new problem is added.
    switch (problem) {
      case RateSwitchProblem::notSwitched:
        return std::string("The system did not switch to ") + std::string(hz) + " Hz";
      case RateSwitchProblem::monitorGone:
        // This sentence needs no rate, but it still becomes a std::string because all branches
        // share one return type.
        return "The monitor is gone; nothing was changed";
      case RateSwitchProblem::notKept:
        return std::string("The system would not keep ") + std::string(hz) + " Hz";
      case RateSwitchProblem::notReturned:
        // notReturned gets its text from the return below the switch, which also covers values
        // that match no case.
        break;
    }
    return std::string("Could not return to ") + std::string(hz) + " Hz";
  }
  std::string_view sweepButton() const override { return "Test every rate"; }
  // index and count are printed unchanged. With "75", 1 and 4 the line reads "Testing 75 Hz — 1 of
  // 4"; an index counted from zero would start at "0 of 4".
  std::string sweepProgress(std::string_view hz, int index, int count) const override {
    return std::string("Testing ") + std::string(hz) + " Hz — " + std::to_string(index) + " of " +
           std::to_string(count);
  }
  std::string_view cancelButton() const override { return "Cancel"; }
  std::string_view sweepHeader() const override { return "Every rate tested"; }
  std::string_view sweepBest() const override { return "best steady rate"; }
  std::string_view sweepNotSwitched() const override { return "not switched: the system refused"; }
  std::string_view sweepTimerNote() const override {
    return "A timer paced these frames, not the monitor: the rates could not be confirmed on this "
           "system";
  }
  std::string_view notDetected() const override { return "Could not read the display mode"; }
  std::string_view measuredHeader() const override { return "Measured"; }
  // fps is a whole number, so any rounding has to happen before the call.
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "avg frame: " + std::string(ms) + " ms";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "worst frame: " + std::string(ms) + " ms";
  }
  std::string lateFrames(int count) const override {
    return "late frames: " + std::to_string(count);
  }
  // Worded as a share of the lateFrames count, so the two lines belong together in that order.
  std::string ownLateFrames(int count) const override {
    return "of which Velisto's own: " + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "exact rate: " + std::string(hz) + " Hz";
  }
  std::string_view exactRateUnknown() const override { return "exact rate: not known"; }
  // Holds just a value and its unit, with no words to translate; the number must already be in
  // milliseconds, as nothing is converted.
  std::string graphExpected(std::string_view ms) const override { return std::string(ms) + " ms"; }
  // Returns views even though it takes an argument, because each source maps to a fixed literal
  // and nothing has to be built.
  std::string_view timingSourceLine(TimingSource source) const override {
    switch (source) {
      case TimingSource::vblank:
        return "timing: the display's vertical blanks";
      case TimingSource::display:
        return "timing: the display's own";
      case TimingSource::swapChain:
        return "timing: the swap chain's wake-ups";
      case TimingSource::timer:
        break;
    }
    return "timing: a timer, not the monitor (no vsync)";
  }
  std::string_view infoText() const override {
    return "Measured FPS should match the reported Hz. Frame times that spike mean stutter — try "
           "the other refresh rates your display offers and keep the one that holds steady.";
  }
  // The margin is put after the ± sign and shares the unit with the rate, so both must be in Hz:
  // "59.95" and "0.02" give "measured rate: 59.95 ± 0.02 Hz".
  std::string measuredRate(std::string_view hz, std::string_view margin) const override {
    return std::string("measured rate: ") + std::string(hz) + " ± " + std::string(margin) + " Hz";
  }
  std::string_view measuringRate() const override { return "measuring the rate…"; }
  std::string framesArrive(std::string_view hz) const override {
    return std::string("frames arrive at ") + std::string(hz) + " Hz";
  }
  std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                      int divisor) const override {
    switch (kind) {
      case VerdictKind::delivers:
        return "The display delivers its mode";
      case VerdictKind::differs:
        // Here hz is the measured rate and modeHz the one the mode promises; swapping them would
        // turn the statement around.
        return std::string("The display runs at ") + std::string(hz) + " Hz, not the mode's " +
               std::string(modeHz) + " Hz";
      case VerdictKind::fraction:
        // hz is left out of this sentence. With divisor 3 and modeHz "144" it reads "Frames reach
        // the screen at 1/3 of 144 Hz".
        return std::string("Frames reach the screen at 1/") + std::to_string(divisor) + " of " +
               std::string(modeHz) + " Hz";
      case VerdictKind::timer:
        return "Timed by a timer here: the display's rate cannot be confirmed on this system";
      case VerdictKind::unknown:
        return "No rate of the mode to compare with";
      // The measuring text is the fallback after the switch, so an unlisted kind gives no verdict
      // about the display.
      case VerdictKind::measuring:
        break;
    }
    return "Still measuring";
  }
  std::string_view copyButton() const override { return "Copy results"; }
  std::string_view copiedNote() const override { return "Copied"; }
  std::string_view copyFailed() const override { return "Not copied"; }
  std::string reportTitle(std::string_view product) const override {
    return std::string(product) + " — results";
  }
  std::string reportSystem(std::string_view text) const override {
    return std::string("system: ") + std::string(text);
  }
  std::string reportMode(std::string_view text) const override {
    return std::string("display mode: ") + std::string(text);
  }
  // Appends the seconds unit itself, so text must not bring one along: "30" gives "over 30 s".
  std::string reportSpan(std::string_view text) const override {
    return std::string("over ") + std::string(text) + " s";
  }
  std::string reportDate(std::string_view text) const override {
    return std::string("date: ") + std::string(text);
  }
  std::string_view resetButton() const override { return "Reset meter"; }
  std::string_view stripeHint() const override {
    return "Watch the bar: it should glide smoothly. Jumping or tearing points to dropped frames.";
  }
};

}  // namespace

const AppStrings& appStringsEn() {
  // A function-local static is created once, on first use, even when several threads call at the
  // same moment. The reference stays usable until static objects are destroyed at exit.
  static const AppStringsEn kStrings;
  return kStrings;
}

}  // namespace app::product
