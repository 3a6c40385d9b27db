/*
 * Supplies the Japanese wording of the refresh rate screen through the AppStrings interface,
 * reached by appStringsJa. Sentences are built around Japanese word order, so figures often stand
 * first and may appear in a different order from the parameters. Units are written out in
 * Japanese, though FPS stays in Latin letters. Texts without figures are views of static literals;
 * the rest are new strings owned by the caller. The shared object has no data and its methods are
 * const.
 */
#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Japanese texts of the measurement screen.
class AppStringsJa final : public AppStrings {
 public:
  // The view's size counts bytes, not characters: in UTF-8 these six characters take 18 bytes, so
  // layout must not derive a width from it.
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
  // Only the Windows branch names who reported nothing; the other sentence leaves the reporter
  // out.
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows ? "Windows はこの解像度のモードを報告していません"
                                             : "この解像度のモードは報告されていません";
  }
  std::string rateName(std::string_view hz) const override { return std::string(hz) + " ヘルツ"; }
  std::string switchTo(std::string_view hz) const override {
    return std::string(hz) + " ヘルツに切り替え";
  }
  // The seconds come before fromHz, against the parameter order: "144", "60" and 15 give "144
  // ヘルツのままにしますか？15 秒後に 60 ヘルツに戻ります". The no-break space holds 15 and its unit together.
  std::string keepPrompt(std::string_view hz, std::string_view fromHz, int seconds) const override {
    return std::string(hz) + " ヘルツのままにしますか？" + std::to_string(seconds) +
           "\u00a0秒後に " + std::string(fromHz) + " ヘルツに戻ります";
  }
  std::string_view keepButton() const override { return "このまま"; }
  std::string_view returnButton() const override { return "元に戻す"; }
  // For notReturned, hz is the rate that could not be restored; for notSwitched and notKept it is
  // the rate that was tried.
  std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const override {
    switch (problem) {
      case RateSwitchProblem::notSwitched:
        return std::string("システムは ") + std::string(hz) + " ヘルツに切り替えませんでした";
      case RateSwitchProblem::monitorGone:
        return "モニターが見つかりません。何も変更していません";
      case RateSwitchProblem::notKept:
        return std::string("システムは ") + std::string(hz) + " ヘルツを保持しませんでした";
      // Handled by the return below, together with values that match no case.
      case RateSwitchProblem::notReturned:
        break;
    }
    return std::string(hz) + " ヘルツに戻せませんでした";
  }
  std::string_view sweepButton() const override { return "すべてのレートをテスト"; }
  // Position and total are joined by a plain slash, so 3 and 8 end the line as "3/8"; index is
  // expected to start at 1.
  std::string sweepProgress(std::string_view hz, int index, int count) const override {
    return std::string(hz) + " ヘルツをテスト中 — " + std::to_string(index) + "/" +
           std::to_string(count);
  }
  std::string_view cancelButton() const override { return "キャンセル"; }
  std::string_view sweepHeader() const override { return "すべてのレートのテスト結果"; }
  std::string_view sweepBest() const override { return "最適な安定レート"; }
  std::string_view sweepNotSwitched() const override { return "切り替えなし：システムが拒否"; }
  std::string_view sweepTimerNote() const override {
    // The literal is split in mid-word and the compiler joins the parts as they are. No space
    // belongs at the seam, because Japanese does not separate words by spaces.
    return "フレームの間隔を決めたのはモニターではなくタイマーです：このシステムではレートを確認で"
           "きません";
  }
  std::string_view notDetected() const override {
    return "ディスプレイモードを読み取れませんでした";
  }
  std::string_view measuredHeader() const override { return "実測"; }
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    // The full-width colon already carries its own spacing, so no space follows it; the other
    // labelled lines here do the same.
    return "平均フレーム：" + std::string(ms) + " ミリ秒";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "最悪フレーム：" + std::string(ms) + " ミリ秒";
  }
  std::string lateFrames(int count) const override {
    return "遅延フレーム：" + std::to_string(count);
  }
  // Begins with "うち" (of those) and so depends on the lateFrames line standing just before it.
  std::string ownLateFrames(int count) const override {
    return "うち Velisto 自身によるもの：" + std::to_string(count);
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
      // A timer and an unlisted source share the last text, which states that the monitor is not
      // the source and that vertical sync is absent.
      case TimingSource::timer:
        break;
    }
    return "タイミング：タイマー（モニターではありません・垂直同期なし）";
  }
  std::string_view infoText() const override {
    return "実測 FPS は報告されたヘルツと一致するはずです。フレーム時間が跳ねるならカクつきの証拠 "
           "— ディスプレイが対応する他のリフレッシュレートを試して、安定するものを選びましょう。";
  }
  // One unit closes the text and applies to both the rate and its margin, so both must be in
  // hertz.
  std::string measuredRate(std::string_view hz, std::string_view margin) const override {
    return std::string("実測レート：") + std::string(hz) + " ± " + std::string(margin) + " ヘルツ";
  }
  std::string_view measuringRate() const override { return "レートを測定中…"; }
  std::string framesArrive(std::string_view hz) const override {
    return std::string("フレームは ") + std::string(hz) + " ヘルツで届いています";
  }
  std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                      int divisor) const override {
    switch (kind) {
      case VerdictKind::delivers:
        return "ディスプレイはモードどおりのレートです";
      // modeHz is placed before hz here, because the sentence says "not the mode's rate but this
      // one". With hz "60" and modeHz "144", 144 is printed first.
      case VerdictKind::differs:
        return std::string("ディスプレイはモードの ") + std::string(modeHz) + " ヘルツではなく " +
               std::string(hz) + " ヘルツで動作しています";
      // The mode rate leads and the fraction follows: modeHz "120" and divisor 2 read as 1/2 of
      // 120 hertz. The resulting 60 is not worked out.
      case VerdictKind::fraction:
        return std::string("フレームは ") + std::string(modeHz) + " ヘルツの 1/" +
               std::to_string(divisor) + " で画面に届いています";
      case VerdictKind::timer:
        return "ここではタイマーが間隔を決めています：このシステムではディスプレイのレートを確認で"
               "きません";
      case VerdictKind::unknown:
        return "比較するモードのレートがありません";
      // Falls to the text after the switch, which makes "still measuring" the answer for an
      // unlisted kind as well.
      case VerdictKind::measuring:
        break;
    }
    return "測定を続けています";
  }
  std::string_view copyButton() const override { return "結果をコピー"; }
  std::string_view copiedNote() const override { return "コピーしました"; }
  std::string_view copyFailed() const override { return "コピー失敗"; }
  std::string reportTitle(std::string_view product) const override {
    return std::string(product) + " — 結果";
  }
  std::string reportSystem(std::string_view text) const override {
    return std::string("システム：") + std::string(text);
  }
  std::string reportMode(std::string_view text) const override {
    return std::string("表示モード：") + std::string(text);
  }
  // The unit and the sense of duration are one suffix, "秒間", so text holds just the number.
  std::string reportSpan(std::string_view text) const override {
    return std::string(text) + " 秒間";
  }
  std::string reportDate(std::string_view text) const override {
    return std::string("日付：") + std::string(text);
  }
  std::string_view resetButton() const override { return "メーターをリセット"; }
  std::string_view stripeHint() const override {
    return "バーをよく見てください。滑らかに動くはずです。カクつきやティアリングはフレーム落ちのサ"
           "インです。";
  }
};

}  // namespace

const AppStrings& appStringsJa() {
  // One const instance serves all callers. If AppStrings gains a pure virtual method, this line
  // stops compiling until the class overrides it.
  static const AppStringsJa kStrings;
  return kStrings;
}

}  // namespace app::product
