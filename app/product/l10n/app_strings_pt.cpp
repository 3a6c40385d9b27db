/*
 * Supplies the Portuguese wording for a screen that measures and switches refresh rates.
 * appStringsPt() hands out one shared object typed as the AppStrings interface, and the concrete
 * class cannot be named outside this source. Plain labels are returned as views of string
 * literals, without allocation; sentences with values in them are assembled into a new std::string
 * at each call, so the arguments need to live only until the call returns. The caller picks the
 * situation through enum values, and the methods turn these into sentences without measuring or
 * switching anything.
 */
#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Portuguese texts of the measurement screen.
class AppStringsPt final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "Tela"; }
  std::string resolutionLine(int width, int height) const override {
    // std::to_string adds no digit grouping, so 2560 and 1440 give "2560 × 1440". The sign between
    // them is the multiplication sign, not the letter x.
    return std::to_string(width) + " × " + std::to_string(height);
  }
  std::string currentHz(std::string_view hz) const override {
    return std::string(hz) + " Hz — modo atual";
  }
  std::string_view currentHzNotReported() const override {
    return "Taxa de atualização atual não reportada";
  }
  std::string_view reportedHeader() const override { return "Taxas de atualização reportadas"; }
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows
               ? "O Windows não reporta nenhum modo para esta resolução"
               : "Nenhum modo reportado para esta resolução";
  }
  std::string rateName(std::string_view hz) const override { return std::string(hz) + " Hz"; }
  std::string switchTo(std::string_view hz) const override {
    // Both pieces are wrapped in std::string because, before C++26, operator+ accepts neither a
    // literal with a string_view nor a string with one. Dropping the wrapper around hz would stop
    // this from compiling under those standards.
    return std::string("Mudar para ") + std::string(hz) + " Hz";
  }
  // The order of the two rates matters, as both are plain text and a swap would compile: hz is the
  // one to keep, fromHz the one to return to. "144", "60" and 10 give "Manter 144 Hz? Volta a 60
  // Hz em 10 s", with a no-break space before the s.
  std::string keepPrompt(std::string_view hz, std::string_view fromHz, int seconds) const override {
    return std::string("Manter ") + std::string(hz) + " Hz? Volta a " + std::string(fromHz) +
           " Hz em " + std::to_string(seconds) + "\u00a0s";
  }
  std::string_view keepButton() const override { return "Manter"; }
  std::string_view returnButton() const override { return "Reverter"; }
  std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const override {
    switch (problem) {
      case RateSwitchProblem::notSwitched:
        return std::string("O sistema não mudou para ") + std::string(hz) + " Hz";
      case RateSwitchProblem::monitorGone:
        return "O monitor já não está ligado; nada foi alterado";
      case RateSwitchProblem::notKept:
        return std::string("O sistema não manteve ") + std::string(hz) + " Hz";
      // Goes on to the return after the switch, which gives the function a result on every path.
      // Its hz is the rate to return to, not the one that was tried.
      case RateSwitchProblem::notReturned:
        break;
    }
    return std::string("Não foi possível voltar a ") + std::string(hz) + " Hz";
  }
  std::string_view sweepButton() const override { return "Testar todas as taxas"; }
  // index is printed as it comes, with nothing added, so the caller has to count from 1 for the
  // last of five rates to read "5 de 5".
  std::string sweepProgress(std::string_view hz, int index, int count) const override {
    return std::string("A testar ") + std::string(hz) + " Hz — " + std::to_string(index) + " de " +
           std::to_string(count);
  }
  std::string_view cancelButton() const override { return "Cancelar"; }
  std::string_view sweepHeader() const override { return "Todas as taxas testadas"; }
  std::string_view sweepBest() const override { return "melhor taxa estável"; }
  std::string_view sweepNotSwitched() const override { return "não mudou: o sistema recusou"; }
  std::string_view sweepTimerNote() const override {
    return "Os fotogramas foram ritmados por um temporizador, não pelo monitor: as taxas não podem "
           "ser confirmadas neste sistema";
  }
  std::string_view notDetected() const override { return "Não foi possível ler o modo da tela"; }
  std::string_view measuredHeader() const override { return "Medido"; }
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "frame médio: " + std::string(ms) + " ms";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "pior frame: " + std::string(ms) + " ms";
  }
  std::string lateFrames(int count) const override {
    return "frames atrasados: " + std::to_string(count);
  }
  // Opens with "dos quais" ("of which") and so refers back to the lateFrames text; shown alone it
  // would have nothing to point to.
  std::string ownLateFrames(int count) const override {
    return "dos quais do próprio Velisto: " + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "taxa exata: " + std::string(hz) + " Hz";
  }
  std::string_view exactRateUnknown() const override { return "taxa exata: desconhecida"; }
  std::string graphExpected(std::string_view ms) const override { return std::string(ms) + " ms"; }
  std::string_view timingSourceLine(TimingSource source) const override {
    switch (source) {
      case TimingSource::vblank:
        return "temporização: os apagamentos verticais da tela";
      case TimingSource::display:
        return "temporização: a própria tela";
      case TimingSource::swapChain:
        return "temporização: os despertares da swap chain";
      // The closing sentence covers the timer and any value without a case. It uses the word
      // "temporizador", as do sweepTimerNote and the timer verdict, so a change of term belongs in
      // all three.
      case TimingSource::timer:
        break;
    }
    return "temporização: um temporizador, não o monitor (sem vsync)";
  }
  std::string_view infoText() const override {
    return "Os FPS medidos devem corresponder aos Hz reportados. Picos no tempo dos frames indicam "
           "engasgos — teste as outras taxas de atualização da tela e fique com a que se mantém "
           "estável.";
  }
  // margin must be in Hz like the rate, because the unit is written once for both: "59.94" and
  // "0.02" give "taxa medida: 59.94 ± 0.02 Hz".
  std::string measuredRate(std::string_view hz, std::string_view margin) const override {
    return std::string("taxa medida: ") + std::string(hz) + " ± " + std::string(margin) + " Hz";
  }
  std::string_view measuringRate() const override { return "medindo a taxa…"; }
  std::string framesArrive(std::string_view hz) const override {
    return std::string("os frames chegam a ") + std::string(hz) + " Hz";
  }
  // hz is read for differs, modeHz for differs and fraction, and divisor for fraction alone. For
  // the other kinds the arguments have no effect on the text.
  std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                      int divisor) const override {
    switch (kind) {
      case VerdictKind::delivers:
        return "A tela entrega a taxa do seu modo";
      case VerdictKind::differs:
        return std::string("A tela funciona a ") + std::string(hz) + " Hz, não aos " +
               std::string(modeHz) + " Hz do modo";
      // The fraction is spelled out and not calculated: divisor 3 with modeHz "144" ends in "1/3
      // de 144 Hz", leaving the 48 Hz to the reader.
      case VerdictKind::fraction:
        return std::string("Os frames chegam à tela a 1/") + std::to_string(divisor) + " de " +
               std::string(modeHz) + " Hz";
      case VerdictKind::timer:
        return "Aqui um temporizador dita o ritmo: a taxa da tela não pode ser confirmada neste "
               "sistema";
      case VerdictKind::unknown:
        return "Sem taxa do modo para comparar";
      case VerdictKind::measuring:
        break;
    }
    return "Ainda medindo";
  }
  std::string_view copyButton() const override { return "Copiar resultados"; }
  std::string_view copiedNote() const override { return "Copiado"; }
  std::string_view copyFailed() const override { return "Não copiado"; }
  std::string reportTitle(std::string_view product) const override {
    return std::string(product) + " — resultados";
  }
  std::string reportSystem(std::string_view text) const override {
    return std::string("sistema: ") + std::string(text);
  }
  std::string reportMode(std::string_view text) const override {
    return std::string("modo de tela: ") + std::string(text);
  }
  std::string reportSpan(std::string_view text) const override {
    return std::string("em ") + std::string(text) + " s";
  }
  std::string reportDate(std::string_view text) const override {
    return std::string("data: ") + std::string(text);
  }
  std::string_view resetButton() const override { return "Redefinir medidor"; }
  std::string_view stripeHint() const override {
    return "Observe a barra: ela deve deslizar suavemente. Saltos ou tearing indicam frames "
           "perdidos.";
  }
};

}  // namespace

// A function-local static is created at the first call, which avoids any dependence on the order
// in which globals in other sources are initialised. The reference stays valid until static
// objects are destroyed at program exit.
const AppStrings& appStringsPt() {
  static const AppStringsPt kStrings;
  return kStrings;
}

}  // namespace app::product
