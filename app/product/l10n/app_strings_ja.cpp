#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Japanese texts of the measurement screen.
class AppStringsJa final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "ディスプレイ"; }
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  std::string currentHz(std::string_view hz) const override {
    return std::string(hz) + " ヘルツ — 現在のモード";
  }
  std::string_view currentHzNotReported() const override {
    return "現在のリフレッシュレートは未報告";
  }
  std::string_view reportedHeader() const override { return "報告されているリフレッシュレート"; }
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows ? "Windows はこの解像度のモードを報告していません"
                                             : "この解像度のモードは報告されていません";
  }
  std::string_view notDetected() const override {
    return "ディスプレイモードを読み取れませんでした";
  }
  std::string_view measuredHeader() const override { return "実測"; }
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "平均フレーム：" + std::string(ms) + " ミリ秒";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "最悪フレーム：" + std::string(ms) + " ミリ秒";
  }
  std::string lateFrames(int count) const override {
    return "遅延フレーム：" + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "正確なレート：" + std::string(hz) + " ヘルツ";
  }
  std::string_view exactRateUnknown() const override { return "正確なレート：不明"; }
  std::string graphExpected(std::string_view ms) const override {
    return std::string(ms) + " ミリ秒";
  }
  std::string_view timingSourceLine(TimingSource source) const override {
    switch (source) {
      case TimingSource::vblank:
        return "タイミング：ディスプレイの垂直帰線";
      case TimingSource::display:
        return "タイミング：ディスプレイ自身";
      case TimingSource::swapChain:
        return "タイミング：スワップチェーンの起床";
      case TimingSource::timer:
        break;
    }
    return "タイミング：タイマー（モニターではありません・垂直同期なし）";
  }
  std::string_view infoText() const override {
    return "実測 FPS は報告されたヘルツと一致するはずです。フレーム時間が跳ねるならカクつきの証拠 "
           "— ディスプレイが対応する他のリフレッシュレートを試して、安定するものを選びましょう。";
  }
  std::string_view resetButton() const override { return "メーターをリセット"; }
  std::string_view stripeHint() const override {
    return "バーをよく見てください。滑らかに動くはずです。カクつきやティアリングはフレーム落ちのサ"
           "インです。";
  }
};

}  // namespace

const AppStrings& appStringsJa() {
  static const AppStringsJa kStrings;
  return kStrings;
}

}  // namespace app::product
