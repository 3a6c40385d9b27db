/*
 * Supplies the German wording of a refresh-rate measuring screen through the AppStrings interface.
 * Fixed phrases come back as string_view over literals, while phrases that carry values are joined
 * into a new std::string on each call. The implementing class adds no fields and stays local to
 * this source, so appStringsDe is the way to reach it: it hands out one shared object by const
 * reference. Numbers arrive as int or as ready text, and the methods put words and units around
 * them without checking or rounding.
 */
#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// German texts of the measurement screen.
class AppStringsDe final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "Anzeige"; }
  // Both sizes are printed in plain decimal without digit grouping, so 2560 and 1440 give "2560 ×
  // 1440".
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  // The rate arrives as text, so the number of decimals and the decimal sign are the caller's
  // choice; only the unit and the words are added here.
  std::string currentHz(std::string_view hz) const override {
    return std::string(hz) + " Hz — aktueller Modus";
  }
  std::string_view currentHzNotReported() const override {
    return "Aktuelle Bildwiederholrate nicht gemeldet";
  }
  std::string_view reportedHeader() const override { return "Gemeldete Bildwiederholraten"; }
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    // Windows is named only when it is the reporter. Any other value gets the neutral passive
    // sentence, which stays true whoever reported.
    return reporter == ModeReporter::windows ? "Windows meldet für diese Auflösung keine Modi"
                                             : "Für diese Auflösung werden keine Modi gemeldet";
  }
  std::string rateName(std::string_view hz) const override { return std::string(hz) + " Hz"; }
  std::string switchTo(std::string_view hz) const override {
    // The German verb comes last, so the words stand on both sides of the rate: "144" gives "Auf
    // 144 Hz umschalten".
    return std::string("Auf ") + std::string(hz) + " Hz umschalten";
  }
  // hz is the rate to keep and fromHz the one to go back to. Both are views, so swapped arguments
  // still compile and only the sentence turns wrong.
  std::string keepPrompt(std::string_view hz, std::string_view fromHz, int seconds) const override {
    // The no-break space before the s keeps the countdown number and its unit together when the
    // prompt wraps.
    return std::string(hz) + " Hz behalten? Zurück zu " + std::string(fromHz) + " Hz in " +
           std::to_string(seconds) + "\u00a0s";
  }
  std::string_view keepButton() const override { return "Behalten"; }
  std::string_view returnButton() const override { return "Zurück"; }
  // What hz stands for depends on the problem: for notSwitched and notKept it is the rate that was
  // asked for, for notReturned the rate to go back to, and for monitorGone it is not used.
  std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const override {
    switch (problem) {
      case RateSwitchProblem::notSwitched:
        return std::string("Das System hat nicht auf ") + std::string(hz) + " Hz umgeschaltet";
      case RateSwitchProblem::monitorGone:
        return "Der Monitor ist nicht mehr da; nichts wurde geändert";
      case RateSwitchProblem::notKept:
        return std::string("Das System hat ") + std::string(hz) + " Hz nicht übernommen";
      // Leaves the switch for the sentence after it, so a value outside the enumerators also ends
      // in a returned text instead of running off the end of the function.
      case RateSwitchProblem::notReturned:
        break;
    }
    return std::string("Zurück zu ") + std::string(hz) + " Hz war nicht möglich";
  }
  std::string_view sweepButton() const override { return "Alle Bildwiederholraten testen"; }
  // index is printed as given, so it has to count from 1 to read naturally: "120", 2 and 5 give
  // "Teste 120 Hz — 2 von 5".
  std::string sweepProgress(std::string_view hz, int index, int count) const override {
    return std::string("Teste ") + std::string(hz) + " Hz — " + std::to_string(index) + " von " +
           std::to_string(count);
  }
  std::string_view cancelButton() const override { return "Abbrechen"; }
  std::string_view sweepHeader() const override { return "Alle Raten getestet"; }
  std::string_view sweepBest() const override { return "beste stabile Rate"; }
  std::string_view sweepNotSwitched() const override {
    return "nicht umgeschaltet: vom System abgelehnt";
  }
  std::string_view sweepTimerNote() const override {
    // The two literals are joined at compile time; the space at the end of the first one is what
    // separates the words.
    return "Ein Timer hat die Bilder getaktet, nicht der Monitor: Die Raten lassen sich auf diesem "
           "System nicht bestätigen";
  }
  std::string_view notDetected() const override {
    return "Der Anzeigemodus konnte nicht gelesen werden";
  }
  std::string_view measuredHeader() const override { return "Gemessen"; }
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "Ø Frame: " + std::string(ms) + " ms";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "schlechtester Frame: " + std::string(ms) + " ms";
  }
  // The count stands after a colon, so the phrase needs no separate singular form for 1.
  std::string lateFrames(int count) const override {
    return "verspätete Frames: " + std::to_string(count);
  }
  // "davon" refers back to the lateFrames line, so this text makes sense only after it and with a
  // count that is part of that total.
  std::string ownLateFrames(int count) const override {
    return "davon Velistos eigene: " + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "genaue Rate: " + std::string(hz) + " Hz";
  }
  std::string_view exactRateUnknown() const override { return "genaue Rate: unbekannt"; }
  std::string graphExpected(std::string_view ms) const override { return std::string(ms) + " ms"; }
  std::string_view timingSourceLine(TimingSource source) const override {
    switch (source) {
      case TimingSource::vblank:
        return "Zeitbasis: die vertikalen Austastlücken der Anzeige";
      case TimingSource::display:
        return "Zeitbasis: die Anzeige selbst";
      case TimingSource::swapChain:
        return "Zeitbasis: Aufwachsignale der Swapchain";
      case TimingSource::timer:
        // The timer text sits after the switch and doubles as the answer for an unlisted value, so
        // such a value claims no display timing.
        break;
    }
    return "Zeitbasis: ein Timer, nicht der Monitor (kein VSync)";
  }
  std::string_view infoText() const override {
    return "Die gemessenen FPS sollten den gemeldeten Hz entsprechen. Ausreißer bei den "
           "Frame-Zeiten bedeuten Ruckler — probieren Sie die anderen Bildwiederholraten Ihres "
           "Displays aus und behalten Sie die, die stabil bleibt.";
  }
  std::string measuredRate(std::string_view hz, std::string_view margin) const override {
    return std::string("gemessene Rate: ") + std::string(hz) + " ± " + std::string(margin) + " Hz";
  }
  std::string_view measuringRate() const override { return "Rate wird gemessen…"; }
  std::string framesArrive(std::string_view hz) const override {
    return std::string("Frames kommen mit ") + std::string(hz) + " Hz an";
  }
  // Only two kinds use the numbers: differs takes hz and modeHz, fraction takes divisor and
  // modeHz. The other kinds return fixed sentences and ignore all three.
  std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                      int divisor) const override {
    switch (kind) {
      case VerdictKind::delivers:
        return "Das Display liefert seinen Modus";
      case VerdictKind::differs:
        return std::string("Das Display läuft mit ") + std::string(hz) + " Hz, nicht mit den " +
               std::string(modeHz) + " Hz des Modus";
      case VerdictKind::fraction:
        // The fraction is written out, not calculated: divisor 2 with modeHz "120" gives "1/2 von
        // 120 Hz", not 60 Hz.
        return std::string("Frames erreichen den Bildschirm mit 1/") + std::to_string(divisor) +
               " von " + std::string(modeHz) + " Hz";
      case VerdictKind::timer:
        return "Hier taktet ein Timer: Die Rate des Displays lässt sich auf diesem System nicht "
               "bestätigen";
      case VerdictKind::unknown:
        return "Keine Rate des Modus zum Vergleich";
      case VerdictKind::measuring:
        break;
    }
    return "Messung läuft noch";
  }
  std::string_view copyButton() const override { return "Ergebnisse kopieren"; }
  std::string_view copiedNote() const override { return "Kopiert"; }
  std::string_view copyFailed() const override { return "Nicht kopiert"; }
  std::string reportTitle(std::string_view product) const override {
    return std::string(product) + " — Ergebnisse";
  }
  std::string reportSystem(std::string_view text) const override {
    return std::string("System: ") + std::string(text);
  }
  std::string reportMode(std::string_view text) const override {
    return std::string("Anzeigemodus: ") + std::string(text);
  }
  // The unit is added here, so the text passed in should be the bare number of seconds.
  std::string reportSpan(std::string_view text) const override {
    return std::string("über ") + std::string(text) + " s";
  }
  std::string reportDate(std::string_view text) const override {
    return std::string("Datum: ") + std::string(text);
  }
  std::string_view resetButton() const override { return "Meter zurücksetzen"; }
  std::string_view stripeHint() const override {
    return "Achten Sie auf den Balken: Er sollte flüssig gleiten. Stocken oder Tearing deutet auf "
           "verlorene Frames hin.";
  }
};

}  // namespace

const AppStrings& appStringsDe() {
  // Built on the first call, which the language guarantees to be thread-safe, and kept until the
  // program exits, so callers can hold on to the reference.
  static const AppStringsDe kStrings;
  return kStrings;
}

}  // namespace app::product
