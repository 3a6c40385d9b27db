/*
 * Provides the Spanish side of the AppStrings interface for a screen that measures, tests and
 * switches refresh rates. The screen asks appStringsEs for one shared, read-only object and calls
 * it for each piece of text. Where a message depends on a state, an enum picks the sentence, and
 * the last state is handled after the switch so that there is always a text to return. Sentences
 * with values are assembled per call, while the rest are views of literals that need no copy to
 * stay valid.
 */
#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Spanish texts of the measurement screen.
class AppStringsEs final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "Pantalla"; }
  // The sizes go through std::to_string, which adds no thousands separator: 3840 and 2160 give
  // "3840 × 2160".
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  // hz is inserted as it stands, so a decimal comma, if wanted for Spanish, must already be in the
  // text.
  std::string currentHz(std::string_view hz) const override {
    return std::string(hz) + " Hz — modo actual";
  }
  std::string_view currentHzNotReported() const override {
    return "No se notifica la frecuencia actual";
  }
  std::string_view reportedHeader() const override {
    return "Frecuencias de actualización notificadas";
  }
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    // The Windows wording is used for that one reporter; the impersonal form covers all other
    // values and names no source.
    return reporter == ModeReporter::windows
               ? "Windows no notifica ningún modo para esta resolución"
               : "No se notifica ningún modo para esta resolución";
  }
  // Gives the bare rate with its unit, without a verb or a state, unlike switchTo and currentHz.
  std::string rateName(std::string_view hz) const override { return std::string(hz) + " Hz"; }
  std::string switchTo(std::string_view hz) const override {
    return std::string("Cambiar a ") + std::string(hz) + " Hz";
  }
  // The question names hz and the second sentence names fromHz, the rate that comes back if hz is
  // not kept. With "120", "60" and 8 it reads "¿Mantener 120 Hz? Se vuelve a 60 Hz en 8 s".
  std::string keepPrompt(std::string_view hz, std::string_view fromHz, int seconds) const override {
    return std::string("¿Mantener ") + std::string(hz) + " Hz? Se vuelve a " + std::string(fromHz) +
           " Hz en " + std::to_string(seconds) + "\u00a0s";
  }
  std::string_view keepButton() const override { return "Mantener"; }
  std::string_view returnButton() const override { return "Volver"; }
  // Three of the four problems name a rate. For notReturned the caller has to pass the earlier
  // rate and not the one that was tried, or the sentence names the wrong one.
  std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const override {
    switch (problem) {
      case RateSwitchProblem::notSwitched:
        return std::string("El sistema no cambió a ") + std::string(hz) + " Hz";
      case RateSwitchProblem::monitorGone:
        return "El monitor ya no está; no se cambió nada";
      case RateSwitchProblem::notKept:
        return std::string("El sistema no quiso mantener ") + std::string(hz) + " Hz";
      // Breaks out to the shared return at the end, so the function has a result on every path.
      case RateSwitchProblem::notReturned:
        break;
    }
    return std::string("No se pudo volver a ") + std::string(hz) + " Hz";
  }
  std::string_view sweepButton() const override { return "Probar todas las frecuencias"; }
  // The position comes before the total, and both are int, so a swap would go unnoticed by the
  // compiler: 2 and 6 must give "2 de 6", not "6 de 2".
  std::string sweepProgress(std::string_view hz, int index, int count) const override {
    return std::string("Probando ") + std::string(hz) + " Hz — " + std::to_string(index) + " de " +
           std::to_string(count);
  }
  std::string_view cancelButton() const override { return "Cancelar"; }
  std::string_view sweepHeader() const override { return "Todas las frecuencias probadas"; }
  std::string_view sweepBest() const override { return "mejor frecuencia estable"; }
  std::string_view sweepNotSwitched() const override { return "sin cambiar: el sistema se negó"; }
  std::string_view sweepTimerNote() const override {
    return "Un temporizador marcó los fotogramas, no el monitor: las frecuencias no se pueden "
           "confirmar en este sistema";
  }
  std::string_view notDetected() const override { return "No se pudo leer el modo de pantalla"; }
  std::string_view measuredHeader() const override { return "Medido"; }
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "fotograma medio: " + std::string(ms) + " ms";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "peor fotograma: " + std::string(ms) + " ms";
  }
  // With the number after the colon the plural noun can stay the same for 0, 1 or more frames.
  std::string lateFrames(int count) const override {
    return "fotogramas tardíos: " + std::to_string(count);
  }
  // "de ellos" points back to the fotogramas of lateFrames; shown alone, the line would have
  // nothing to refer to.
  std::string ownLateFrames(int count) const override {
    return "de ellos, propios de Velisto: " + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "frecuencia exacta: " + std::string(hz) + " Hz";
  }
  std::string_view exactRateUnknown() const override { return "frecuencia exacta: desconocida"; }
  std::string graphExpected(std::string_view ms) const override { return std::string(ms) + " ms"; }
  // The three display-based sources are returned inside the switch. timer and any unlisted value
  // reach the last line, which says plainly that the monitor did not set the pace.
  std::string_view timingSourceLine(TimingSource source) const override {
    switch (source) {
      case TimingSource::vblank:
        return "temporización: los borrados verticales de la pantalla";
      case TimingSource::display:
        return "temporización: la propia pantalla";
      case TimingSource::swapChain:
        return "temporización: los avisos de la cadena de intercambio";
      case TimingSource::timer:
        break;
    }
    return "temporización: un temporizador, no el monitor (sin vsync)";
  }
  std::string_view infoText() const override {
    // One sentence split over several literals; each piece but the last ends in a space, and
    // losing it would run two words together.
    return "Los FPS medidos deberían coincidir con los Hz notificados. Si los tiempos de fotograma "
           "se disparan, hay tirones: prueba las otras frecuencias que ofrece tu pantalla y "
           "quédate con la que se mantenga estable.";
  }
  // Takes the rate first and the margin second, both as finished text, so their decimals should
  // match before the call; no rounding is done here.
  std::string measuredRate(std::string_view hz, std::string_view margin) const override {
    return std::string("frecuencia medida: ") + std::string(hz) + " ± " + std::string(margin) +
           " Hz";
  }
  std::string_view measuringRate() const override { return "midiendo la frecuencia…"; }
  std::string framesArrive(std::string_view hz) const override {
    return std::string("los fotogramas llegan a ") + std::string(hz) + " Hz";
  }
  // The caller passes all four arguments for each kind, but hz matters only for differs, divisor
  // only for fraction, and modeHz for those two.
  std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                      int divisor) const override {
    switch (kind) {
      case VerdictKind::delivers:
        return "La pantalla ofrece la frecuencia de su modo";
      case VerdictKind::differs:
        return std::string("La pantalla funciona a ") + std::string(hz) + " Hz, no a los " +
               std::string(modeHz) + " Hz del modo";
      case VerdictKind::fraction:
        // divisor is printed below the 1 without a check. A value of 2 with "60" reads "1/2 de 60
        // Hz"; a value of 1 would give the odd "1/1", so a full rate belongs to delivers.
        return std::string("Los fotogramas llegan a la pantalla a 1/") + std::to_string(divisor) +
               " de " + std::string(modeHz) + " Hz";
      case VerdictKind::timer:
        return "Aquí marca el ritmo un temporizador: no se puede confirmar la frecuencia de la "
               "pantalla en este sistema";
      case VerdictKind::unknown:
        return "No hay frecuencia del modo con la que comparar";
      case VerdictKind::measuring:
        break;
    }
    return "Todavía midiendo";
  }
  std::string_view copyButton() const override { return "Copiar resultados"; }
  std::string_view copiedNote() const override { return "Copiado"; }
  std::string_view copyFailed() const override { return "No copiado"; }
  std::string reportTitle(std::string_view product) const override {
    return std::string(product) + " — resultados";
  }
  std::string reportSystem(std::string_view text) const override {
    return std::string("sistema: ") + std::string(text);
  }
  std::string reportMode(std::string_view text) const override {
    return std::string("modo de pantalla: ") + std::string(text);
  }
  // Expects seconds without a unit, since " s" is added at the end.
  std::string reportSpan(std::string_view text) const override {
    return std::string("en ") + std::string(text) + " s";
  }
  std::string reportDate(std::string_view text) const override {
    return std::string("fecha: ") + std::string(text);
  }
  std::string_view resetButton() const override { return "Restablecer medidor"; }
  std::string_view stripeHint() const override {
    return "Observa la barra: debería deslizarse con suavidad. Los saltos o el tearing indican "
           "fotogramas perdidos.";
  }
};

}  // namespace

const AppStrings& appStringsEs() {
  // One object serves all callers. Its methods are const and the class adds no fields, so sharing
  // it needs no copy.
  static const AppStringsEs kStrings;
  return kStrings;
}

}  // namespace app::product
