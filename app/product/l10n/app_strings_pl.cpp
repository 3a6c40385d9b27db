/*
 * Supplies the Polish wording for a screen that measures and switches refresh rates. Callers get
 * the single object from appStringsPl() and use it through the AppStrings interface, since the
 * class itself is hidden in the unnamed namespace. Methods returning std::string_view point at
 * string literals, which stay valid for the whole run, while those returning std::string build a
 * fresh text that owns its characters. Rates and times arrive as finished text and are inserted
 * unchanged, so rounding and decimal marks are settled by the caller. The class adds no data of
 * its own, so its methods can be called in any order.
 */
#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Polish texts of the measurement screen.
class AppStringsPl final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "Ekran"; }
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  std::string currentHz(std::string_view hz) const override {
    return std::string(hz) + " Hz — bieżący tryb";
  }
  std::string_view currentHzNotReported() const override {
    return "Bieżąca częstotliwość nie jest zgłaszana";
  }
  std::string_view reportedHeader() const override {
    return "Zgłaszane częstotliwości odświeżania";
  }
  // Windows is named only when it is the reporter. Every other value gets the neutral sentence, so
  // a further ModeReporter value would still produce readable text.
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows
               ? "Windows nie zgłasza żadnych trybów dla tej rozdzielczości"
               : "Dla tej rozdzielczości nie są zgłaszane żadne tryby";
  }
  std::string rateName(std::string_view hz) const override { return std::string(hz) + " Hz"; }
  std::string switchTo(std::string_view hz) const override {
    return std::string("Przełącz na ") + std::string(hz) + " Hz";
  }
  std::string keepPrompt(std::string_view hz, std::string_view fromHz, int seconds) const override {
    return std::string("Zachować ") + std::string(hz) + " Hz? Powrót do " + std::string(fromHz) +
           " Hz za " + std::to_string(seconds) + "\u00a0s";
  }
  std::string_view keepButton() const override { return "Zachowaj"; }
  std::string_view returnButton() const override { return "Przywróć"; }
  std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const override {
    switch (problem) {
      case RateSwitchProblem::notSwitched:
        return std::string("System nie przełączył na ") + std::string(hz) + " Hz";
      case RateSwitchProblem::monitorGone:
        return "Monitora już nie ma; nic nie zmieniono";
      case RateSwitchProblem::notKept:
        return std::string("System nie zachował ") + std::string(hz) + " Hz";
      // Leaves the switch for the return below, which also serves values without a case. There hz
      // means the earlier rate that could not be restored, while in notSwitched it is the rate
      // that was asked for.
      case RateSwitchProblem::notReturned:
        break;
    }
    return std::string("Nie udało się wrócić do ") + std::string(hz) + " Hz";
  }
  std::string_view sweepButton() const override { return "Przetestuj wszystkie częstotliwości"; }
  std::string sweepProgress(std::string_view hz, int index, int count) const override {
    return std::string("Test ") + std::string(hz) + " Hz — " + std::to_string(index) + " z " +
           std::to_string(count);
  }
  std::string_view cancelButton() const override { return "Anuluj"; }
  std::string_view sweepHeader() const override { return "Wszystkie częstotliwości przetestowane"; }
  std::string_view sweepBest() const override { return "najlepsza stabilna częstotliwość"; }
  std::string_view sweepNotSwitched() const override { return "nie przełączono: system odmówił"; }
  std::string_view sweepTimerNote() const override {
    return "Klatki odmierzał zegar programowy, nie monitor: w tym systemie nie da się potwierdzić "
           "częstotliwości";
  }
  std::string_view notDetected() const override { return "Nie udało się odczytać trybu ekranu"; }
  std::string_view measuredHeader() const override { return "Zmierzone"; }
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "średnia klatka: " + std::string(ms) + " ms";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "najgorsza klatka: " + std::string(ms) + " ms";
  }
  // The number stands after a colon, so the noun keeps one form for 1, 2 or 5 and no choice
  // between Polish plural forms is needed.
  std::string lateFrames(int count) const override {
    return "spóźnione klatki: " + std::to_string(count);
  }
  // Begins with "w tym" ("of which"), so it has to follow the lateFrames text, and count should be
  // a part of that total.
  std::string ownLateFrames(int count) const override {
    return "w tym z winy Velisto: " + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "dokładna częstotliwość: " + std::string(hz) + " Hz";
  }
  std::string_view exactRateUnknown() const override { return "dokładna częstotliwość: nieznana"; }
  std::string graphExpected(std::string_view ms) const override { return std::string(ms) + " ms"; }
  std::string_view timingSourceLine(TimingSource source) const override {
    switch (source) {
      case TimingSource::vblank:
        return "taktowanie: wygaszanie pionowe wyświetlacza";
      case TimingSource::display:
        return "taktowanie: sam wyświetlacz";
      case TimingSource::swapChain:
        return "taktowanie: wybudzenia łańcucha wymiany";
      // Shares the final return with any value that has no case, so an unknown source is described
      // as a timer and not credited to the monitor.
      case TimingSource::timer:
        break;
    }
    return "taktowanie: licznik czasu, nie monitor (brak vsync)";
  }
  std::string_view infoText() const override {
    return "Zmierzone FPS powinny odpowiadać zgłaszanym Hz. Skoki czasu klatki oznaczają "
           "przycięcia — wypróbuj inne częstotliwości odświeżania oferowane przez ekran i zostaw "
           "tę, która trzyma się równo.";
  }
  std::string measuredRate(std::string_view hz, std::string_view margin) const override {
    return std::string("zmierzona częstotliwość: ") + std::string(hz) + " ± " +
           std::string(margin) + " Hz";
  }
  std::string_view measuringRate() const override { return "trwa pomiar częstotliwości…"; }
  std::string framesArrive(std::string_view hz) const override {
    return std::string("klatki docierają z częstotliwością ") + std::string(hz) + " Hz";
  }
  // Which arguments matter depends on kind: differs reads hz and modeHz, fraction reads modeHz and
  // divisor, and the remaining kinds ignore all three and return fixed sentences.
  std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                      int divisor) const override {
    switch (kind) {
      case VerdictKind::delivers:
        return "Wyświetlacz zapewnia częstotliwość swojego trybu";
      case VerdictKind::differs:
        return std::string("Wyświetlacz działa z ") + std::string(hz) + " Hz, a nie z " +
               std::string(modeHz) + " Hz trybu";
      // Divisor 2 with modeHz "120" ends in "1/2 z 120 Hz". The divisor is printed and never
      // divided by, so the resulting rate is not worked out here.
      case VerdictKind::fraction:
        return std::string("Klatki trafiają na ekran z częstotliwością 1/") +
               std::to_string(divisor) + " z " + std::string(modeHz) + " Hz";
      case VerdictKind::timer:
        return "Tu rytm klatek wyznacza zegar systemowy: częstotliwości wyświetlacza nie da się "
               "potwierdzić w tym systemie";
      case VerdictKind::unknown:
        return "Brak częstotliwości trybu do porównania";
      case VerdictKind::measuring:
        break;
    }
    return "Pomiar trwa";
  }
  std::string_view copyButton() const override { return "Kopiuj wyniki"; }
  std::string_view copiedNote() const override { return "Skopiowano"; }
  std::string_view copyFailed() const override { return "Nie skopiowano"; }
  std::string reportTitle(std::string_view product) const override {
    return std::string(product) + " — wyniki";
  }
  std::string reportSystem(std::string_view text) const override {
    return std::string("system: ") + std::string(text);
  }
  std::string reportMode(std::string_view text) const override {
    return std::string("tryb wyświetlacza: ") + std::string(text);
  }
  std::string reportSpan(std::string_view text) const override {
    return std::string("w ciągu ") + std::string(text) + " s";
  }
  std::string reportDate(std::string_view text) const override {
    return std::string("data: ") + std::string(text);
  }
  std::string_view resetButton() const override { return "Zeruj licznik"; }
  std::string_view stripeHint() const override {
    return "Obserwuj pasek: powinien płynnie sunąć. Skoki lub rozrywanie obrazu oznaczają gubione "
           "klatki.";
  }
};

}  // namespace

// The object is built on the first call, and the language guarantees that this happens once even
// if several threads arrive together. Later calls return the same reference, so callers may keep
// it but must not delete it.
const AppStrings& appStringsPl() {
  static const AppStringsPl kStrings;
  return kStrings;
}

}  // namespace app::product
