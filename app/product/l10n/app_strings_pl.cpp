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
  std::string currentHz(std::string_view hz) const override { return std::string(hz) + " Hz — bieżący tryb"; }
  std::string_view currentHzNotReported() const override {
    return "Bieżąca częstotliwość nie jest zgłaszana";
  }
  std::string_view reportedHeader() const override {
    return "Zgłaszane częstotliwości odświeżania";
  }
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows
               ? "Windows nie zgłasza żadnych trybów dla tej rozdzielczości"
               : "Dla tej rozdzielczości nie są zgłaszane żadne tryby";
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
  std::string lateFrames(int count) const override {
    return "spóźnione klatki: " + std::to_string(count);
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
  std::string_view resetButton() const override { return "Zeruj licznik"; }
  std::string_view stripeHint() const override {
    return "Obserwuj pasek: powinien płynnie sunąć. Skoki lub rozrywanie obrazu oznaczają gubione "
           "klatki.";
  }
};

}  // namespace

const AppStrings& appStringsPl() {
  static const AppStringsPl kStrings;
  return kStrings;
}

}  // namespace app::product
