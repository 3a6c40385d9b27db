#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Turkish texts of the measurement screen.
class AppStringsTr final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "Ekran"; }
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  std::string currentHz(std::string_view hz) const override { return std::string(hz) + " Hz — geçerli mod"; }
  std::string_view currentHzNotReported() const override {
    return "Geçerli yenileme hızı bildirilmiyor";
  }
  std::string_view reportedHeader() const override { return "Bildirilen yenileme hızları"; }
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows ? "Windows bu çözünürlük için hiçbir mod bildirmiyor"
                                             : "Bu çözünürlük için hiçbir mod bildirilmiyor";
  }
  std::string_view notDetected() const override { return "Ekran modu okunamadı"; }
  std::string_view measuredHeader() const override { return "Ölçülen"; }
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "ortalama kare: " + std::string(ms) + " ms";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "en kötü kare: " + std::string(ms) + " ms";
  }
  std::string lateFrames(int count) const override {
    return "geç kalan kareler: " + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "tam hız: " + std::string(hz) + " Hz";
  }
  std::string_view exactRateUnknown() const override { return "tam hız: bilinmiyor"; }
  std::string graphExpected(std::string_view ms) const override { return std::string(ms) + " ms"; }
  std::string_view timingSourceLine(TimingSource source) const override {
    switch (source) {
      case TimingSource::vblank:
        return "zamanlama: ekranın dikey karartma aralıkları";
      case TimingSource::display:
        return "zamanlama: ekranın kendisi";
      case TimingSource::swapChain:
        return "zamanlama: takas zincirinin uyanışları";
      case TimingSource::timer:
        break;
    }
    return "zamanlama: bir zamanlayıcı, monitör değil (vsync yok)";
  }
  std::string_view infoText() const override {
    return "Ölçülen FPS bildirilen Hz ile eşleşmelidir. Kare sürelerindeki sıçramalar takılma "
           "demektir — ekranınızın sunduğu diğer yenileme hızlarını deneyin ve sabit kalanı seçin.";
  }
  std::string_view resetButton() const override { return "Ölçeri sıfırla"; }
  std::string_view stripeHint() const override {
    return "Çubuğu izleyin: akıcı bir şekilde kaymalı. Takılma veya yırtılma, düşen karelerin "
           "işaretidir.";
  }
};

}  // namespace

const AppStrings& appStringsTr() {
  static const AppStringsTr kStrings;
  return kStrings;
}

}  // namespace app::product
