/*
 * Supplies the Italian wording of the refresh rate screen as one implementation of AppStrings. The
 * class is hidden in an unnamed namespace, so other files get at it through appStringsIt and see
 * just the base type. Constant texts are returned as views of literals and cost no allocation for
 * the caller to worry about; sentences with figures are assembled into a std::string the caller
 * owns. Three methods choose their sentence with a switch over an enum, and each has a closing
 * return for the case that breaks out. No state is kept between calls.
 */
#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Italian texts of the measurement screen.
class AppStringsIt final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "Schermo"; }
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  // The view is copied into a std::string before joining, so the result does not depend on the
  // buffer behind hz after the call.
  std::string currentHz(std::string_view hz) const override {
    return std::string(hz) + " Hz — modalità attuale";
  }
  std::string_view currentHzNotReported() const override {
    return "Frequenza attuale non dichiarata";
  }
  std::string_view reportedHeader() const override {
    return "Frequenze di aggiornamento dichiarate";
  }
  // The two literals have different lengths and thus different array types; both decay to const
  // char* in the conditional and become the returned view, which stays valid because literals are
  // static.
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows
               ? "Windows non dichiara alcuna modalità per questa risoluzione"
               : "Nessuna modalità dichiarata per questa risoluzione";
  }
  std::string rateName(std::string_view hz) const override { return std::string(hz) + " Hz"; }
  std::string switchTo(std::string_view hz) const override {
    return std::string("Passa a ") + std::string(hz) + " Hz";
  }
  // "144", "60" and 15 give "Mantenere 144 Hz? Ritorno a 60 Hz tra 15 s". Just the seconds are
  // tied to their unit by a no-break space; the rates use ordinary spaces and may wrap before
  // "Hz". The text is a snapshot, so a countdown needs a new call for each second shown.
  std::string keepPrompt(std::string_view hz, std::string_view fromHz, int seconds) const override {
    return std::string("Mantenere ") + std::string(hz) + " Hz? Ritorno a " + std::string(fromHz) +
           " Hz tra " + std::to_string(seconds) + "\u00a0s";
  }
  std::string_view keepButton() const override { return "Mantieni"; }
  std::string_view returnButton() const override { return "Ripristina"; }
  // hz must be the wanted rate for notSwitched and notKept, but the earlier rate for notReturned,
  // whose sentence says that going back to it was impossible.
  std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const override {
    switch (problem) {
      case RateSwitchProblem::notSwitched:
        return std::string("Il sistema non è passato a ") + std::string(hz) + " Hz";
      // The one sentence here without a rate, as it says that nothing changed; whatever hz holds
      // is dropped.
      case RateSwitchProblem::monitorGone:
        return "Il monitor non c’è più; non è cambiato nulla";
      case RateSwitchProblem::notKept:
        return std::string("Il sistema non ha mantenuto ") + std::string(hz) + " Hz";
      // Shares the return after the switch with values outside the listed cases, so control cannot
      // run off the end of a method that must return a string.
      case RateSwitchProblem::notReturned:
        break;
    }
    return std::string("Impossibile tornare a ") + std::string(hz) + " Hz";
  }
  std::string_view sweepButton() const override { return "Prova tutte le frequenze"; }
  // index comes before count, and neither is checked: 3 and 8 give "3 di 8", while a zero-based
  // index would show the first rate as 0.
  std::string sweepProgress(std::string_view hz, int index, int count) const override {
    return std::string("Prova di ") + std::string(hz) + " Hz — " + std::to_string(index) + " di " +
           std::to_string(count);
  }
  std::string_view cancelButton() const override { return "Annulla"; }
  std::string_view sweepHeader() const override { return "Tutte le frequenze provate"; }
  std::string_view sweepBest() const override { return "migliore frequenza stabile"; }
  std::string_view sweepNotSwitched() const override {
    return "non applicata: il sistema ha rifiutato";
  }
  std::string_view sweepTimerNote() const override {
    return "I fotogrammi sono stati scanditi da un timer, non dal monitor: su questo sistema le "
           "frequenze non si possono confermare";
  }
  std::string_view notDetected() const override {
    return "Impossibile leggere la modalità dello schermo";
  }
  std::string_view measuredHeader() const override { return "Misurato"; }
  // Takes a whole number, unlike the frame times, so a fractional rate must be rounded before the
  // call.
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "frame medio: " + std::string(ms) + " ms";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "frame peggiore: " + std::string(ms) + " ms";
  }
  // The number follows a colon, so the noun needs no agreement with it and 0, 1 and 12 all fit the
  // same text.
  std::string lateFrames(int count) const override {
    return "frame in ritardo: " + std::to_string(count);
  }
  // "di cui" (of which) refers back to the lateFrames line, so the two have to be shown together
  // and in that order.
  std::string ownLateFrames(int count) const override {
    return "di cui dovuti a Velisto: " + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "frequenza esatta: " + std::string(hz) + " Hz";
  }
  std::string_view exactRateUnknown() const override { return "frequenza esatta: sconosciuta"; }
  // Gives a bare value such as "6.94 ms" with no label, unlike frameAvg and frameWorst.
  std::string graphExpected(std::string_view ms) const override { return std::string(ms) + " ms"; }
  // Each text starts with the same "temporizzazione: " label, so a new source should carry it too
  // for the line to look alike.
  std::string_view timingSourceLine(TimingSource source) const override {
    switch (source) {
      case TimingSource::vblank:
        return "temporizzazione: i ritorni verticali dello schermo";
      case TimingSource::display:
        return "temporizzazione: lo schermo stesso";
      case TimingSource::swapChain:
        return "temporizzazione: i risvegli della swap chain";
      // The fallback is the timer sentence, which says there is no vsync; an unlisted source
      // therefore gets the most cautious claim.
      case TimingSource::timer:
        break;
    }
    return "temporizzazione: un timer, non il monitor (niente vsync)";
  }
  std::string_view infoText() const override {
    return "Gli FPS misurati dovrebbero corrispondere agli Hz dichiarati. Picchi nei tempi dei "
           "frame indicano scatti: prova le altre frequenze offerte dal monitor e tieni quella che "
           "resta stabile.";
  }
  // Expects both figures in the same unit, since a single "Hz" after the margin covers them:
  // "59.94" and "0.01" give "59.94 ± 0.01 Hz".
  std::string measuredRate(std::string_view hz, std::string_view margin) const override {
    return std::string("frequenza misurata: ") + std::string(hz) + " ± " + std::string(margin) +
           " Hz";
  }
  std::string_view measuringRate() const override { return "misurazione della frequenza…"; }
  std::string framesArrive(std::string_view hz) const override {
    return std::string("i frame arrivano a ") + std::string(hz) + " Hz";
  }
  std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                      int divisor) const override {
    switch (kind) {
      case VerdictKind::delivers:
        return "Il display rispetta la sua modalità";
      // Measured rate first, mode rate second: "60" and "144" give "Il display funziona a 60 Hz,
      // non ai 144 Hz della modalità". Swapping the arguments would still compile and would
      // reverse the statement.
      case VerdictKind::differs:
        return std::string("Il display funziona a ") + std::string(hz) + " Hz, non ai " +
               std::string(modeHz) + " Hz della modalità";
      // Uses divisor and modeHz but not hz. A divisor of 3 with "144" reads "1/3 di 144 Hz"; a
      // divisor of 0 would be printed as 1/0, so the caller has to keep it positive.
      case VerdictKind::fraction:
        return std::string("I frame arrivano sullo schermo a 1/") + std::to_string(divisor) +
               " di " + std::string(modeHz) + " Hz";
      case VerdictKind::timer:
        return "Qui i frame sono scanditi da un timer: la frequenza del display non può essere "
               "confermata su questo sistema";
      case VerdictKind::unknown:
        return "Nessuna frequenza della modalità con cui confrontare";
      // Measuring is the fallback, so an unlisted kind reads as work in progress and not as a
      // result.
      case VerdictKind::measuring:
        break;
    }
    return "Misurazione in corso";
  }
  std::string_view copyButton() const override { return "Copia risultati"; }
  std::string_view copiedNote() const override { return "Copiato"; }
  std::string_view copyFailed() const override { return "Non copiato"; }
  std::string reportTitle(std::string_view product) const override {
    return std::string(product) + " — risultati";
  }
  std::string reportSystem(std::string_view text) const override {
    return std::string("sistema: ") + std::string(text);
  }
  std::string reportMode(std::string_view text) const override {
    return std::string("modalità display: ") + std::string(text);
  }
  // The unit is appended here, so text "30" becomes "in 30 s".
  std::string reportSpan(std::string_view text) const override {
    return std::string("in ") + std::string(text) + " s";
  }
  std::string reportDate(std::string_view text) const override {
    return std::string("data: ") + std::string(text);
  }
  std::string_view resetButton() const override { return "Azzera il misuratore"; }
  std::string_view stripeHint() const override {
    return "Osserva la barra: deve scorrere fluida. Scatti o tearing indicano frame persi.";
  }
};

}  // namespace

const AppStrings& appStringsIt() {
  // A function-local static is created when first needed, so the texts can be requested during
  // another file's static initialization without depending on the order of the two.
  static const AppStringsIt kStrings;
  return kStrings;
}

}  // namespace app::product
