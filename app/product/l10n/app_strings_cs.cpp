/*
 * Supplies the Czech wording of the measurement screen through one shared object without state.
 * Fixed texts are views of string literals, which stay valid for the whole run; texts with figures
 * are built as new strings at each call. Rates, times and margins arrive already formatted and are
 * inserted unchanged, while whole numbers are written here as plain digits. Where a switch picks
 * the text, one case leaves it for the return behind it, so a value without a case still gets a
 * text.
 */
#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Czech texts of the measurement screen.
class AppStringsCs final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "Displej"; }
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  std::string currentHz(std::string_view hz) const override {
    return std::string(hz) + " Hz — aktuální režim";
  }
  std::string_view currentHzNotReported() const override {
    return "Aktuální obnovovací frekvence není hlášena";
  }
  std::string_view reportedHeader() const override { return "Hlášené obnovovací frekvence"; }
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows ? "Windows pro toto rozlišení nehlásí žádné režimy"
                                             : "Pro toto rozlišení nejsou hlášeny žádné režimy";
  }
  std::string rateName(std::string_view hz) const override { return std::string(hz) + " Hz"; }
  std::string switchTo(std::string_view hz) const override {
    return std::string("Přepnout na ") + std::string(hz) + " Hz";
  }
  // With "120", "60" and 15 the bar reads "Ponechat 120 Hz? Návrat na 60 Hz za 15 s". The no-break
  // space before the last unit keeps the seconds and their "s" on one line when the prompt wraps.
  std::string keepPrompt(std::string_view hz, std::string_view fromHz, int seconds) const override {
    return std::string("Ponechat ") + std::string(hz) + " Hz? Návrat na " + std::string(fromHz) +
           " Hz za " + std::to_string(seconds) + "\u00a0s";
  }
  std::string_view keepButton() const override { return "Ponechat"; }
  std::string_view returnButton() const override { return "Vrátit"; }
  std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const override {
    switch (problem) {
      case RateSwitchProblem::notSwitched:
        return std::string("Systém nepřepnul na ") + std::string(hz) + " Hz";
      // Names no rate: when the monitor goes during a run through the rates, the controller leaves
      // the problem's rate empty.
      case RateSwitchProblem::monitorGone:
        return "Monitor už není připojen; nic se nezměnilo";
      case RateSwitchProblem::notKept:
        return std::string("Systém nechtěl ponechat ") + std::string(hz) + " Hz";
      case RateSwitchProblem::notReturned:
        break;
    }
    return std::string("Nelze se vrátit na ") + std::string(hz) + " Hz";
  }
  std::string_view sweepButton() const override { return "Otestovat všechny frekvence"; }
  // index counts from 1 while the status's sweepIndex counts from 0, so one has to be added: the
  // second of five rates, at 60 Hz, gives "Test 60 Hz — 2 z 5".
  std::string sweepProgress(std::string_view hz, int index, int count) const override {
    return std::string("Test ") + std::string(hz) + " Hz — " + std::to_string(index) + " z " +
           std::to_string(count);
  }
  std::string_view cancelButton() const override { return "Zrušit"; }
  std::string_view sweepHeader() const override { return "Všechny frekvence otestovány"; }
  std::string_view sweepBest() const override { return "nejlepší stabilní frekvence"; }
  std::string_view sweepNotSwitched() const override { return "nepřepnuto: systém odmítl"; }
  std::string_view sweepTimerNote() const override {
    return "Snímky řídil časovač, ne monitor: frekvence nelze na tomto systému potvrdit";
  }
  std::string_view notDetected() const override { return "Nepodařilo se přečíst režim displeje"; }
  std::string_view measuredHeader() const override { return "Naměřeno"; }
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "průměrný snímek: " + std::string(ms) + " ms";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "nejhorší snímek: " + std::string(ms) + " ms";
  }
  // The count stands after a colon, so one wording fits any number; inside the phrase the Czech
  // noun would change its form between 1, 2 and 5.
  std::string lateFrames(int count) const override {
    return "opožděné snímky: " + std::to_string(count);
  }
  // Continues the line of lateFrames(): "z toho" (of these) refers to the count given there, so
  // this text does not stand alone.
  std::string ownLateFrames(int count) const override {
    return "z toho způsobené Velistem: " + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "přesná frekvence: " + std::string(hz) + " Hz";
  }
  std::string_view exactRateUnknown() const override { return "přesná frekvence: neznámá"; }
  std::string graphExpected(std::string_view ms) const override { return std::string(ms) + " ms"; }
  std::string_view timingSourceLine(TimingSource source) const override {
    switch (source) {
      case TimingSource::vblank:
        return "časování: vertikální zatemnění displeje";
      case TimingSource::display:
        return "časování: samotný displej";
      case TimingSource::swapChain:
        return "časování: probuzení swap chainu";
      case TimingSource::timer:
        break;
    }
    return "časování: časovač, ne monitor (bez vsync)";
  }
  // The adjacent literals are joined with nothing between them, so the space at the end of a piece
  // is needed to keep the words apart.
  std::string_view infoText() const override {
    return "Naměřené FPS by měly odpovídat hlášeným Hz. Špičky v čase snímku znamenají zasekávání "
           "— vyzkoušejte ostatní obnovovací frekvence, které displej nabízí, a ponechte tu, která "
           "drží stabilně.";
  }
  // With "143.857" and "0.002" this gives "naměřená frekvence: 143.857 ± 0.002 Hz"; the one unit
  // at the end serves both figures.
  std::string measuredRate(std::string_view hz, std::string_view margin) const override {
    return std::string("naměřená frekvence: ") + std::string(hz) + " ± " + std::string(margin) +
           " Hz";
  }
  std::string_view measuringRate() const override { return "frekvence se měří…"; }
  std::string framesArrive(std::string_view hz) const override {
    return std::string("snímky přicházejí s frekvencí ") + std::string(hz) + " Hz";
  }
  // Uses only the arguments a verdict needs: differs names both rates, fraction the mode's rate
  // and the divisor, the others none. With a divisor of 2 and a mode rate of "144.000" the
  // fraction's text ends in "1/2 z 144.000 Hz".
  std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                      int divisor) const override {
    switch (kind) {
      case VerdictKind::delivers:
        return "Displej dodává frekvenci svého režimu";
      case VerdictKind::differs:
        return std::string("Displej běží na ") + std::string(hz) + " Hz, ne na " +
               std::string(modeHz) + " Hz režimu";
      case VerdictKind::fraction:
        return std::string("Snímky se na obrazovku dostávají s 1/") + std::to_string(divisor) +
               " z " + std::string(modeHz) + " Hz";
      case VerdictKind::timer:
        return "Snímky zde řídí časovač: frekvenci displeje nelze v tomto systému ověřit";
      case VerdictKind::unknown:
        return "Není frekvence režimu k porovnání";
      // Shares its text with any value that has no case, since that text claims nothing about the
      // display.
      case VerdictKind::measuring:
        break;
    }
    return "Stále se měří";
  }
  std::string_view copyButton() const override { return "Kopírovat výsledky"; }
  std::string_view copiedNote() const override { return "Zkopírováno"; }
  std::string_view copyFailed() const override { return "Nezkopírováno"; }
  std::string reportTitle(std::string_view product) const override {
    return std::string(product) + " — výsledky";
  }
  std::string reportSystem(std::string_view text) const override {
    return std::string("systém: ") + std::string(text);
  }
  std::string reportMode(std::string_view text) const override {
    return std::string("režim displeje: ") + std::string(text);
  }
  // With "10.0" this gives "za 10.0 s", the time over which the estimate was made.
  std::string reportSpan(std::string_view text) const override {
    return std::string("za ") + std::string(text) + " s";
  }
  std::string reportDate(std::string_view text) const override {
    return std::string("datum: ") + std::string(text);
  }
  std::string_view resetButton() const override { return "Vynulovat měřidlo"; }
  std::string_view stripeHint() const override {
    return "Sledujte pruh: měl by plynule klouzat. Škubání nebo trhání obrazu ukazuje na vynechané "
           "snímky.";
  }
};

}  // namespace

// The object is built at the first call and lives until the program ends; the language initialises
// it once even when several threads call together. Its class is local to this file, so
// appStringsFor() reaches the texts through this function's entry in its table.
const AppStrings& appStringsCs() {
  static const AppStringsCs kStrings;
  return kStrings;
}

}  // namespace app::product
