/*
 * Supplies the Dutch wording of the refresh rate screen as an implementation of AppStrings, handed
 * out by appStringsNl as a reference to the base type. A caller supplies formatted rates and
 * times, and the methods wrap them in Dutch sentences without parsing, rounding or checking them.
 * Fixed texts are views that never dangle, since they point at literals; composed texts are
 * independent strings. Where an enum decides the sentence, one value is served by the return after
 * the switch. Objects carry no state, so sharing one is enough.
 */
#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Dutch texts of the measurement screen.
class AppStringsNl final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "Beeldscherm"; }
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  // The long dash is part of the text and separates the rate from its note: "144" gives "144 Hz —
  // huidige modus".
  std::string currentHz(std::string_view hz) const override {
    return std::string(hz) + " Hz — huidige modus";
  }
  std::string_view currentHzNotReported() const override {
    return "Huidige verversingssnelheid niet gemeld";
  }
  std::string_view reportedHeader() const override { return "Gerapporteerde verversingssnelheden"; }
  // Compares with one value only, so a reporter added later would get the neutral sentence without
  // a change here.
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows ? "Windows rapporteert geen modi voor deze resolutie"
                                             : "Geen modi gerapporteerd voor deze resolutie";
  }
  std::string rateName(std::string_view hz) const override { return std::string(hz) + " Hz"; }
  std::string switchTo(std::string_view hz) const override {
    return std::string("Overschakelen naar ") + std::string(hz) + " Hz";
  }
  // Starts with the rate, as Dutch puts the verb last: "144", "60" and 15 give "144 Hz behouden?
  // Terug naar 60 Hz over 15 s". The no-break space stops a line break between 15 and "s". Both
  // rates are views, so exchanging them compiles and would announce the wrong return.
  std::string keepPrompt(std::string_view hz, std::string_view fromHz, int seconds) const override {
    return std::string(hz) + " Hz behouden? Terug naar " + std::string(fromHz) + " Hz over " +
           std::to_string(seconds) + "\u00a0s";
  }
  std::string_view keepButton() const override { return "Behouden"; }
  std::string_view returnButton() const override { return "Terugzetten"; }
  // Returns a std::string even for a fixed sentence, because the other cases are built from hz and
  // need an owner for the result.
  std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const override {
    switch (problem) {
      case RateSwitchProblem::notSwitched:
        return std::string("Het systeem schakelde niet over naar ") + std::string(hz) + " Hz";
      case RateSwitchProblem::monitorGone:
        return "De monitor is weg; er is niets gewijzigd";
      // The sentence closes around the rate, "Het systeem wilde 144 Hz niet behouden", which is
      // why text follows "Hz" here and not in the neighbouring cases.
      case RateSwitchProblem::notKept:
        return std::string("Het systeem wilde ") + std::string(hz) + " Hz niet behouden";
      // The text for a failed return stands after the switch. There hz means the rate to go back
      // to, and a value without a case would get the same sentence.
      case RateSwitchProblem::notReturned:
        break;
    }
    return std::string("Kon niet terug naar ") + std::string(hz) + " Hz";
  }
  std::string_view sweepButton() const override { return "Alle frequenties testen"; }
  // For "120", 3 and 8 this gives "120 Hz testen — 3 van 8". Both integers are printed as
  // received, so the caller counts from 1 and keeps index within count.
  std::string sweepProgress(std::string_view hz, int index, int count) const override {
    return std::string(hz) + " Hz testen — " + std::to_string(index) + " van " +
           std::to_string(count);
  }
  std::string_view cancelButton() const override { return "Annuleren"; }
  std::string_view sweepHeader() const override { return "Alle frequenties getest"; }
  std::string_view sweepBest() const override { return "beste stabiele frequentie"; }
  std::string_view sweepNotSwitched() const override {
    return "niet overgeschakeld: geweigerd door het systeem";
  }
  std::string_view sweepTimerNote() const override {
    return "Een timer bepaalde het tempo van de beelden, niet de monitor: de frequenties zijn op "
           "dit systeem niet te bevestigen";
  }
  std::string_view notDetected() const override { return "Kon de beeldschermmodus niet lezen"; }
  std::string_view measuredHeader() const override { return "Gemeten"; }
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "gemiddeld frame: " + std::string(ms) + " ms";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "slechtste frame: " + std::string(ms) + " ms";
  }
  // The count after the colon avoids choosing between singular and plural, so one text fits 0, 1
  // or more.
  std::string lateFrames(int count) const override {
    return "te late frames: " + std::to_string(count);
  }
  // "waarvan" (of which) ties this line to lateFrames: it has to follow that line, and its count
  // should not exceed the one shown there.
  std::string ownLateFrames(int count) const override {
    return "waarvan door Velisto zelf: " + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "exacte frequentie: " + std::string(hz) + " Hz";
  }
  std::string_view exactRateUnknown() const override { return "exacte frequentie: onbekend"; }
  // Returns value and unit without a label, so whatever surrounds it must make clear what the time
  // refers to.
  std::string graphExpected(std::string_view ms) const override { return std::string(ms) + " ms"; }
  std::string_view timingSourceLine(TimingSource source) const override {
    switch (source) {
      case TimingSource::vblank:
        return "timing: de verticale terugslag van het scherm";
      case TimingSource::display:
        return "timing: het scherm zelf";
      case TimingSource::swapChain:
        return "timing: de wekmomenten van de swapchain";
      // An unlisted source ends up with the timer text too, which avoids promising monitor timing
      // that was not established.
      case TimingSource::timer:
        break;
    }
    return "timing: een timer, niet de monitor (geen vsync)";
  }
  std::string_view infoText() const override {
    // The parts are joined into a single literal at compile time, and the trailing spaces supply
    // the gaps between words.
    return "Gemeten FPS zou moeten overeenkomen met de gerapporteerde Hz. Uitschieters in "
           "frametijden betekenen haperingen — probeer de andere verversingssnelheden van je "
           "scherm en houd degene aan die stabiel blijft.";
  }
  // Both figures share the closing "Hz" and the ± is supplied here: "119.88" and "0.03" give
  // "119.88 ± 0.03 Hz".
  std::string measuredRate(std::string_view hz, std::string_view margin) const override {
    return std::string("gemeten frequentie: ") + std::string(hz) + " ± " + std::string(margin) +
           " Hz";
  }
  std::string_view measuringRate() const override { return "frequentie wordt gemeten…"; }
  std::string framesArrive(std::string_view hz) const override {
    return std::string("frames komen binnen op ") + std::string(hz) + " Hz";
  }
  // hz is the measured rate and modeHz the one the mode states. Which kind applies is decided
  // before the call; nothing is compared here, so contradictory arguments would be printed as they
  // are.
  std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                      int divisor) const override {
    switch (kind) {
      case VerdictKind::delivers:
        return "Het scherm haalt de frequentie van zijn modus";
      case VerdictKind::differs:
        return std::string("Het scherm draait op ") + std::string(hz) + " Hz, niet op de " +
               std::string(modeHz) + " Hz van de modus";
      // Reads the rate as a share of the mode rate: divisor 2 and "144" give "1/2 van 144 Hz". The
      // caller has to supply a positive divisor, since any integer is printed.
      case VerdictKind::fraction:
        return std::string("Frames bereiken het scherm op 1/") + std::to_string(divisor) + " van " +
               std::string(modeHz) + " Hz";
      case VerdictKind::timer:
        return "Hier bepaalt een timer het tempo: de frequentie van het scherm is op dit systeem "
               "niet te bevestigen";
      case VerdictKind::unknown:
        return "Geen frequentie van de modus om mee te vergelijken";
      // The closing text says that measuring goes on, which also keeps an unlisted kind from being
      // shown as a finding.
      case VerdictKind::measuring:
        break;
    }
    return "Nog aan het meten";
  }
  std::string_view copyButton() const override { return "Resultaten kopiëren"; }
  std::string_view copiedNote() const override { return "Gekopieerd"; }
  std::string_view copyFailed() const override { return "Niet gekopieerd"; }
  std::string reportTitle(std::string_view product) const override {
    return std::string(product) + " — resultaten";
  }
  std::string reportSystem(std::string_view text) const override {
    return std::string("systeem: ") + std::string(text);
  }
  std::string reportMode(std::string_view text) const override {
    return std::string("schermmodus: ") + std::string(text);
  }
  // Appends the seconds unit, so a text that already had one would show it twice.
  std::string reportSpan(std::string_view text) const override {
    return std::string("over ") + std::string(text) + " s";
  }
  std::string reportDate(std::string_view text) const override {
    return std::string("datum: ") + std::string(text);
  }
  std::string_view resetButton() const override { return "Meter resetten"; }
  std::string_view stripeHint() const override {
    return "Let op de balk: die moet vloeiend glijden. Schokken of tearing wijzen op gemiste "
           "frames.";
  }
};

}  // namespace

const AppStrings& appStringsNl() {
  // Constructed once, on the first call. The class can be default-constructed as const because it
  // has no data; a built-in member without an initializer would make this line fail to compile.
  static const AppStringsNl kStrings;
  return kStrings;
}

}  // namespace app::product
