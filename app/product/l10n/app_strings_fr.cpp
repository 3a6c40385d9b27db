/*
 * Holds the French texts for a screen that reports, measures and switches refresh rates, together
 * with the labels of its copied report. Code that shows text works on an AppStrings reference from
 * appStringsFr, and virtual calls lead to the phrases here. Enum arguments choose between whole
 * sentences, because word order and grammar differ too much between languages to glue fragments
 * together outside. Values are inserted as given, so formatting them for the reader is up to the
 * caller.
 */
#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// French texts of the measurement screen.
class AppStringsFr final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "Affichage"; }
  // The result holds pixels as plain digits around the × sign. That sign is not ASCII, so the byte
  // length of the string is not its number of characters.
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  std::string currentHz(std::string_view hz) const override {
    return std::string(hz) + " Hz — mode actuel";
  }
  std::string_view currentHzNotReported() const override {
    return "Fréquence actuelle non annoncée";
  }
  std::string_view reportedHeader() const override {
    return "Fréquences de rafraîchissement annoncées";
  }
  // Returns a view in both cases, as the two sentences are literals and the reporter only selects
  // one.
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows ? "Windows n’annonce aucun mode pour cette résolution"
                                             : "Aucun mode n’est annoncé pour cette résolution";
  }
  std::string rateName(std::string_view hz) const override { return std::string(hz) + " Hz"; }
  // Joined from left to right: the first operand is already a std::string, so each following + has
  // a string on its left.
  std::string switchTo(std::string_view hz) const override {
    return std::string("Passer à ") + std::string(hz) + " Hz";
  }
  // hz is the rate on offer and fromHz the one to return to: "165", "60" and 12 give "Garder 165
  // Hz ? Retour à 60 Hz dans 12 s".
  std::string keepPrompt(std::string_view hz, std::string_view fromHz, int seconds) const override {
    // French sets a space before the question mark, so it is part of the literal. The space before
    // the final s is a no-break one, which stops the unit from wrapping away from its number.
    return std::string("Garder ") + std::string(hz) + " Hz ? Retour à " + std::string(fromHz) +
           " Hz dans " + std::to_string(seconds) + "\u00a0s";
  }
  std::string_view keepButton() const override { return "Garder"; }
  std::string_view returnButton() const override { return "Revenir"; }
  // Each sentence carries its own grammar around the rate, which is why the problem is passed in
  // instead of a ready phrase. monitorGone says that nothing changed and names no rate.
  std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const override {
    switch (problem) {
      case RateSwitchProblem::notSwitched:
        return std::string("Le système n’est pas passé à ") + std::string(hz) + " Hz";
      case RateSwitchProblem::monitorGone:
        return "L’écran n’est plus là ; rien n’a changé";
      case RateSwitchProblem::notKept:
        return std::string("Le système n’a pas voulu garder ") + std::string(hz) + " Hz";
      // Handled by the return after the switch, which also answers for a value that is not a named
      // enumerator.
      case RateSwitchProblem::notReturned:
        break;
    }
    return std::string("Impossible de revenir à ") + std::string(hz) + " Hz";
  }
  std::string_view sweepButton() const override { return "Tester chaque fréquence"; }
  // Adds nothing to index, so the first rate should be passed as 1: "60", 1 and 3 give "Test de 60
  // Hz — 1 sur 3".
  std::string sweepProgress(std::string_view hz, int index, int count) const override {
    return std::string("Test de ") + std::string(hz) + " Hz — " + std::to_string(index) + " sur " +
           std::to_string(count);
  }
  std::string_view cancelButton() const override { return "Annuler"; }
  std::string_view sweepHeader() const override { return "Toutes les fréquences testées"; }
  std::string_view sweepBest() const override { return "meilleure fréquence stable"; }
  std::string_view sweepNotSwitched() const override {
    return "non appliquée : refusée par le système";
  }
  std::string_view sweepTimerNote() const override {
    return "Une minuterie a cadencé les images, pas l’écran : les fréquences ne peuvent pas être "
           "confirmées sur ce système";
  }
  std::string_view notDetected() const override { return "Impossible de lire le mode d’affichage"; }
  std::string_view measuredHeader() const override { return "Mesuré"; }
  // Takes an int, unlike the Hz texts, so this line cannot show a fraction of a frame per second.
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "image moyenne : " + std::string(ms) + " ms";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "pire image : " + std::string(ms) + " ms";
  }
  std::string lateFrames(int count) const override {
    return "images en retard : " + std::to_string(count);
  }
  // Starts with "dont", so it continues the lateFrames line and should be shown right after it.
  std::string ownLateFrames(int count) const override {
    return "dont ceux de Velisto : " + std::to_string(count);
  }
  // Needs a known rate; when there is none, exactRateUnknown gives the whole line, so no
  // placeholder has to be passed here.
  std::string exactRate(std::string_view hz) const override {
    return "fréquence exacte : " + std::string(hz) + " Hz";
  }
  std::string_view exactRateUnknown() const override { return "fréquence exacte : inconnue"; }
  std::string graphExpected(std::string_view ms) const override { return std::string(ms) + " ms"; }
  // vblank, display and swapChain each name their clock. The timer sentence is left for last so
  // that a value without a case does not claim that the screen set the timing.
  std::string_view timingSourceLine(TimingSource source) const override {
    switch (source) {
      case TimingSource::vblank:
        return "horloge : les retours verticaux de l’écran";
      case TimingSource::display:
        return "horloge : l’écran lui-même";
      case TimingSource::swapChain:
        return "horloge : les réveils de la chaîne d’échange";
      case TimingSource::timer:
        break;
    }
    return "horloge : un minuteur, pas l’écran (pas de vsync)";
  }
  std::string_view infoText() const override {
    return "Les FPS mesurés doivent correspondre aux Hz annoncés. Des pics dans le temps des "
           "images indiquent des saccades — essayez les autres fréquences de rafraîchissement de "
           "votre écran et gardez la plus stable.";
  }
  // Both parts are in Hz and share the one unit at the end: "143.98" and "0.05" give "fréquence
  // mesurée : 143.98 ± 0.05 Hz".
  std::string measuredRate(std::string_view hz, std::string_view margin) const override {
    return std::string("fréquence mesurée : ") + std::string(hz) + " ± " + std::string(margin) +
           " Hz";
  }
  std::string_view measuringRate() const override { return "mesure de la fréquence…"; }
  std::string framesArrive(std::string_view hz) const override {
    return std::string("les images arrivent à ") + std::string(hz) + " Hz";
  }
  // The kind decides which numbers appear, so arguments that do not matter for a kind have no
  // effect on its text. hz and modeHz have the same type, and their order is what tells the
  // measured rate from the mode's rate.
  std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                      int divisor) const override {
    switch (kind) {
      case VerdictKind::delivers:
        return "L'écran tient la fréquence de son mode";
      case VerdictKind::differs:
        return std::string("L'écran tourne à ") + std::string(hz) + " Hz, et non aux " +
               std::string(modeHz) + " Hz du mode";
      case VerdictKind::fraction:
        // States a share of the mode's rate and leaves the division to the reader: divisor 4 and
        // modeHz "240" give "1/4 de 240 Hz".
        return std::string("Les images atteignent l'écran à 1/") + std::to_string(divisor) +
               " de " + std::string(modeHz) + " Hz";
      case VerdictKind::timer:
        return "Ici, une minuterie cadence les images : la fréquence de l'écran ne peut pas être "
               "confirmée sur ce système";
      case VerdictKind::unknown:
        return "Aucune fréquence de mode à comparer";
      // Falls through to the closing return, so the text for a measurement still running is also
      // the one for an unlisted kind.
      case VerdictKind::measuring:
        break;
    }
    return "Mesure en cours";
  }
  std::string_view copyButton() const override { return "Copier les résultats"; }
  std::string_view copiedNote() const override { return "Copié"; }
  std::string_view copyFailed() const override { return "Non copié"; }
  std::string reportTitle(std::string_view product) const override {
    return std::string(product) + " — résultats";
  }
  std::string reportSystem(std::string_view text) const override {
    return std::string("système : ") + std::string(text);
  }
  std::string reportMode(std::string_view text) const override {
    return std::string("mode d'affichage : ") + std::string(text);
  }
  // Adds the unit for seconds, so "45" becomes "sur 45 s"; a span in another unit has to be
  // converted first.
  std::string reportSpan(std::string_view text) const override {
    return std::string("sur ") + std::string(text) + " s";
  }
  std::string reportDate(std::string_view text) const override {
    return std::string("date : ") + std::string(text);
  }
  std::string_view resetButton() const override { return "Réinitialiser le compteur"; }
  std::string_view stripeHint() const override {
    return "Observez la barre : elle doit glisser sans à-coups. Des sauts ou des déchirures "
           "signalent des images perdues.";
  }
};

}  // namespace

const AppStrings& appStringsFr() {
  // The first call creates the object and later calls return the same one, so the reference can be
  // stored and is not the caller's to delete.
  static const AppStringsFr kStrings;
  return kStrings;
}

}  // namespace app::product
