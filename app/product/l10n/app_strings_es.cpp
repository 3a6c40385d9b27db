#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Spanish texts of the measurement screen.
class AppStringsEs final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "Pantalla"; }
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  std::string currentHz(std::string_view hz) const override { return std::string(hz) + " Hz — modo actual"; }
  std::string_view currentHzNotReported() const override {
    return "No se notifica la frecuencia actual";
  }
  std::string_view reportedHeader() const override {
    return "Frecuencias de actualización notificadas";
  }
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows
               ? "Windows no notifica ningún modo para esta resolución"
               : "No se notifica ningún modo para esta resolución";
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
  std::string lateFrames(int count) const override {
    return "fotogramas tardíos: " + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "frecuencia exacta: " + std::string(hz) + " Hz";
  }
  std::string_view exactRateUnknown() const override { return "frecuencia exacta: desconocida"; }
  std::string graphExpected(std::string_view ms) const override { return std::string(ms) + " ms"; }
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
    return "Los FPS medidos deberían coincidir con los Hz notificados. Si los tiempos de fotograma "
           "se disparan, hay tirones: prueba las otras frecuencias que ofrece tu pantalla y "
           "quédate con la que se mantenga estable.";
  }
  std::string_view resetButton() const override { return "Restablecer medidor"; }
  std::string_view stripeHint() const override {
    return "Observa la barra: debería deslizarse con suavidad. Los saltos o el tearing indican "
           "fotogramas perdidos.";
  }
};

}  // namespace

const AppStrings& appStringsEs() {
  static const AppStringsEs kStrings;
  return kStrings;
}

}  // namespace app::product
