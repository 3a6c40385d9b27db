#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// German texts of the measurement screen.
class AppStringsDe final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "Anzeige"; }
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  std::string currentHz(std::string_view hz) const override {
    return std::string(hz) + " Hz — aktueller Modus";
  }
  std::string_view currentHzNotReported() const override {
    return "Aktuelle Bildwiederholrate nicht gemeldet";
  }
  std::string_view reportedHeader() const override { return "Gemeldete Bildwiederholraten"; }
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows ? "Windows meldet für diese Auflösung keine Modi"
                                             : "Für diese Auflösung werden keine Modi gemeldet";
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
  std::string lateFrames(int count) const override {
    return "verspätete Frames: " + std::to_string(count);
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
        break;
    }
    return "Zeitbasis: ein Timer, nicht der Monitor (kein VSync)";
  }
  std::string_view infoText() const override {
    return "Die gemessenen FPS sollten den gemeldeten Hz entsprechen. Ausreißer bei den "
           "Frame-Zeiten bedeuten Ruckler — probieren Sie die anderen Bildwiederholraten Ihres "
           "Displays aus und behalten Sie die, die stabil bleibt.";
  }
  std::string_view resetButton() const override { return "Meter zurücksetzen"; }
  std::string_view stripeHint() const override {
    return "Achten Sie auf den Balken: Er sollte flüssig gleiten. Stocken oder Tearing deutet auf "
           "verlorene Frames hin.";
  }
};

}  // namespace

const AppStrings& appStringsDe() {
  static const AppStringsDe kStrings;
  return kStrings;
}

}  // namespace app::product
