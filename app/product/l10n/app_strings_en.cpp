#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// English texts of the measurement screen.
class AppStringsEn final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "Display"; }
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  std::string currentHz(std::string_view hz) const override { return std::string(hz) + " Hz — current mode"; }
  std::string_view currentHzNotReported() const override {
    return "Current refresh rate not reported";
  }
  std::string_view reportedHeader() const override { return "Reported refresh rates"; }
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows ? "Windows reports no modes for this resolution"
                                             : "No modes reported for this resolution";
  }
  std::string_view notDetected() const override { return "Could not read the display mode"; }
  std::string_view measuredHeader() const override { return "Measured"; }
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "avg frame: " + std::string(ms) + " ms";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "worst frame: " + std::string(ms) + " ms";
  }
  std::string lateFrames(int count) const override {
    return "late frames: " + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "exact rate: " + std::string(hz) + " Hz";
  }
  std::string_view exactRateUnknown() const override { return "exact rate: not known"; }
  std::string graphExpected(std::string_view ms) const override { return std::string(ms) + " ms"; }
  std::string_view timingSourceLine(TimingSource source) const override {
    switch (source) {
      case TimingSource::vblank:
        return "timing: the display's vertical blanks";
      case TimingSource::display:
        return "timing: the display's own";
      case TimingSource::swapChain:
        return "timing: the swap chain's wake-ups";
      case TimingSource::timer:
        break;
    }
    return "timing: a timer, not the monitor (no vsync)";
  }
  std::string_view infoText() const override {
    return "Measured FPS should match the reported Hz. Frame times that spike mean stutter — try "
           "the other refresh rates your display offers and keep the one that holds steady.";
  }
  std::string_view resetButton() const override { return "Reset meter"; }
  std::string_view stripeHint() const override {
    return "Watch the bar: it should glide smoothly. Jumping or tearing points to dropped frames.";
  }
};

}  // namespace

const AppStrings& appStringsEn() {
  static const AppStringsEn kStrings;
  return kStrings;
}

}  // namespace app::product
