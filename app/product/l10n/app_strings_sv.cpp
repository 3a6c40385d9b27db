/*
 * Supplies the Swedish wording for a screen that measures and switches refresh rates. One const
 * object, obtained from appStringsSv(), answers through the AppStrings interface, so callers do
 * not depend on the language class. Numbers enter in two ways: counts, sizes and seconds as int,
 * converted here with std::to_string, and rates, times and margins as text that is copied in
 * untouched. Enum arguments select among whole sentences, and each switch has a return after it,
 * so a value without a case still yields text.
 */
#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Swedish texts of the measurement screen.
class AppStringsSv final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "Skärm"; }
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  // hz must be the bare number, since the unit is added here: "144" gives "144 Hz — aktuellt
  // läge", and "144 Hz" would show the unit twice.
  std::string currentHz(std::string_view hz) const override {
    return std::string(hz) + " Hz — aktuellt läge";
  }
  std::string_view currentHzNotReported() const override {
    return "Aktuell frekvens rapporteras inte";
  }
  std::string_view reportedHeader() const override { return "Rapporterade uppdateringsfrekvenser"; }
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows
               ? "Windows rapporterar inga lägen för den här upplösningen"
               : "Inga lägen rapporteras för den här upplösningen";
  }
  std::string rateName(std::string_view hz) const override { return std::string(hz) + " Hz"; }
  std::string switchTo(std::string_view hz) const override {
    return std::string("Byt till ") + std::string(hz) + " Hz";
  }
  std::string keepPrompt(std::string_view hz, std::string_view fromHz, int seconds) const override {
    // hz is the new rate and fromHz the previous one: "165", "60" and 12 give "Behålla 165 Hz?
    // Återgår till 60 Hz om 12 s". The no-break space stops a line wrap from parting the 12 from
    // its s, and the escape ends after four hex digits, before that letter.
    return std::string("Behålla ") + std::string(hz) + " Hz? Återgår till " + std::string(fromHz) +
           " Hz om " + std::to_string(seconds) + "\u00a0s";
  }
  std::string_view keepButton() const override { return "Behåll"; }
  std::string_view returnButton() const override { return "Återgå"; }
  std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const override {
    switch (problem) {
      case RateSwitchProblem::notSwitched:
        return std::string("Systemet bytte inte till ") + std::string(hz) + " Hz";
      // hz is not used here, as nothing was changed and the sentence names no rate.
      case RateSwitchProblem::monitorGone:
        return "Skärmen finns inte längre; inget ändrades";
      case RateSwitchProblem::notKept:
        return std::string("Systemet behöll inte ") + std::string(hz) + " Hz";
      // Handled by the return after the switch. There hz is the rate to go back to, whereas
      // notSwitched and notKept name the rate that was wanted.
      case RateSwitchProblem::notReturned:
        break;
    }
    return std::string("Kunde inte återgå till ") + std::string(hz) + " Hz";
  }
  std::string_view sweepButton() const override { return "Testa alla frekvenser"; }
  // Neither number is adjusted or checked against the other; index 2 and count 6 read "2 av 6", so
  // the first rate should be passed as 1.
  std::string sweepProgress(std::string_view hz, int index, int count) const override {
    return std::string("Testar ") + std::string(hz) + " Hz — " + std::to_string(index) + " av " +
           std::to_string(count);
  }
  std::string_view cancelButton() const override { return "Avbryt"; }
  std::string_view sweepHeader() const override { return "Alla frekvenser testade"; }
  std::string_view sweepBest() const override { return "bästa stabila frekvens"; }
  std::string_view sweepNotSwitched() const override { return "inte bytt: systemet vägrade"; }
  std::string_view sweepTimerNote() const override {
    return "En timer styrde bildrutorna, inte skärmen: frekvenserna kan inte bekräftas på det här "
           "systemet";
  }
  std::string_view notDetected() const override { return "Kunde inte läsa av skärmens läge"; }
  std::string_view measuredHeader() const override { return "Uppmätt"; }
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "genomsnittlig bildruta: " + std::string(ms) + " ms";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "sämsta bildruta: " + std::string(ms) + " ms";
  }
  std::string lateFrames(int count) const override {
    return "sena bildrutor: " + std::to_string(count);
  }
  // "varav" ("of which") ties this text to lateFrames, so it belongs after it. The name in the
  // literal carries the Swedish genitive s, so a changed name has to be inflected as well.
  std::string ownLateFrames(int count) const override {
    return "varav Velistos egna: " + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "exakt frekvens: " + std::string(hz) + " Hz";
  }
  std::string_view exactRateUnknown() const override { return "exakt frekvens: okänd"; }
  std::string graphExpected(std::string_view ms) const override { return std::string(ms) + " ms"; }
  std::string_view timingSourceLine(TimingSource source) const override {
    switch (source) {
      case TimingSource::vblank:
        return "tidtagning: skärmens vertikala släckintervall";
      case TimingSource::display:
        return "tidtagning: skärmen själv";
      case TimingSource::swapChain:
        return "tidtagning: växlingskedjans väckningar";
      // The timer text follows the switch and doubles as the answer for values without a case. The
      // same word, "timer", appears in sweepTimerNote and the timer verdict; keep them alike.
      case TimingSource::timer:
        break;
    }
    return "tidtagning: en timer, inte skärmen (ingen vsync)";
  }
  std::string_view infoText() const override {
    return "Uppmätta FPS bör matcha de rapporterade Hz. Toppar i bildrutetiderna betyder hack — "
           "testa skärmens övriga uppdateringsfrekvenser och behåll den som håller sig jämn.";
  }
  // One unit closes the text for both numbers, so margin has to be in Hz too: "143.98" and "0.03"
  // give "uppmätt frekvens: 143.98 ± 0.03 Hz".
  std::string measuredRate(std::string_view hz, std::string_view margin) const override {
    return std::string("uppmätt frekvens: ") + std::string(hz) + " ± " + std::string(margin) +
           " Hz";
  }
  std::string_view measuringRate() const override { return "mäter frekvensen…"; }
  std::string framesArrive(std::string_view hz) const override {
    return std::string("bildrutor kommer med ") + std::string(hz) + " Hz";
  }
  // Arguments that a kind does not need are ignored: hz counts for differs, divisor for fraction,
  // modeHz for both, and none of them for the other kinds.
  std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                      int divisor) const override {
    switch (kind) {
      case VerdictKind::delivers:
        return "Skärmen levererar sitt läges frekvens";
      case VerdictKind::differs:
        return std::string("Skärmen går på ") + std::string(hz) + " Hz, inte lägets " +
               std::string(modeHz) + " Hz";
      // Divisor 2 with modeHz "144" ends in "1/2 av 144 Hz"; the 72 Hz this amounts to is not
      // computed.
      case VerdictKind::fraction:
        return std::string("Bildrutor når skärmen med 1/") + std::to_string(divisor) + " av " +
               std::string(modeHz) + " Hz";
      case VerdictKind::timer:
        return "Här styr en timer takten: skärmens frekvens kan inte bekräftas på det här systemet";
      case VerdictKind::unknown:
        return "Ingen frekvens för läget att jämföra med";
      case VerdictKind::measuring:
        break;
    }
    return "Mäter fortfarande";
  }
  std::string_view copyButton() const override { return "Kopiera resultat"; }
  std::string_view copiedNote() const override { return "Kopierat"; }
  std::string_view copyFailed() const override { return "Inte kopierat"; }
  std::string reportTitle(std::string_view product) const override {
    return std::string(product) + " — resultat";
  }
  std::string reportSystem(std::string_view text) const override {
    return std::string("system: ") + std::string(text);
  }
  std::string reportMode(std::string_view text) const override {
    return std::string("skärmläge: ") + std::string(text);
  }
  // Adds the unit s itself, so text has to be a number of seconds; "30" gives "under 30 s". A span
  // in minutes would need to be converted before the call.
  std::string reportSpan(std::string_view text) const override {
    return std::string("under ") + std::string(text) + " s";
  }
  std::string reportDate(std::string_view text) const override {
    return std::string("datum: ") + std::string(text);
  }
  std::string_view resetButton() const override { return "Nollställ mätaren"; }
  std::string_view stripeHint() const override {
    return "Håll koll på listen: den ska glida mjukt. Hack eller rivningar tyder på tappade "
           "bildrutor.";
  }
};

}  // namespace

// The static is built at the first call and shared by all later ones. Callers receive a reference
// they do not own, usable until static objects are destroyed at exit.
const AppStrings& appStringsSv() {
  static const AppStringsSv kStrings;
  return kStrings;
}

}  // namespace app::product
