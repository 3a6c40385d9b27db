/*
 * Supplies the Korean wording of the refresh rate screen behind the AppStrings interface, with
 * appStringsKo as the way in. Grammatical particles hang on the spelled-out unit 헤르츠 in the rate
 * sentences, so the same ending fits whatever number is inserted. Figures come in as text or
 * integers and are placed where Korean syntax needs them, not always in parameter order. Fixed
 * texts are static literals seen through views, and composed ones are returned as strings of their
 * own. Nothing is stored or cached.
 */
#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Korean texts of the measurement screen.
class AppStringsKo final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "디스플레이"; }
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  std::string currentHz(std::string_view hz) const override {
    return std::string(hz) + " 헤르츠 — 현재 모드";
  }
  // Stands in for currentHz when there is no rate to show; the choice between them is left to the
  // caller, as neither method tests for it.
  std::string_view currentHzNotReported() const override {
    return "현재 주사율이 보고되지 않습니다";
  }
  std::string_view reportedHeader() const override { return "보고된 주사율"; }
  // The two branches differ in more than a name: the first makes Windows the subject, the second
  // has no reporter at all.
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows ? "Windows가 이 해상도에 대한 모드를 보고하지 않습니다"
                                             : "이 해상도에 대해 보고된 모드가 없습니다";
  }
  std::string rateName(std::string_view hz) const override { return std::string(hz) + " 헤르츠"; }
  std::string switchTo(std::string_view hz) const override {
    return std::string(hz) + " 헤르츠로 전환";
  }
  // The order is rate, seconds, previous rate: "144", "60" and 15 give "144 헤르츠를 유지할까요? 15초 후 60
  // 헤르츠로 돌아갑니다". The unit 초 is attached directly to the number, so no no-break space is needed.
  std::string keepPrompt(std::string_view hz, std::string_view fromHz, int seconds) const override {
    return std::string(hz) + " 헤르츠를 유지할까요? " + std::to_string(seconds) + "초 후 " +
           std::string(fromHz) + " 헤르츠로 돌아갑니다";
  }
  std::string_view keepButton() const override { return "유지"; }
  std::string_view returnButton() const override { return "되돌리기"; }
  // Callers pass the target rate for a switch that failed or was not kept, and the former rate
  // when the return failed.
  std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const override {
    switch (problem) {
      case RateSwitchProblem::notSwitched:
        return std::string("시스템이 ") + std::string(hz) + " 헤르츠로 전환하지 않았습니다";
      // Returns before hz is used, so its content does not matter for a missing monitor.
      case RateSwitchProblem::monitorGone:
        return "모니터가 사라졌습니다. 아무것도 바뀌지 않았습니다";
      case RateSwitchProblem::notKept:
        return std::string("시스템이 ") + std::string(hz) + " 헤르츠를 유지하지 않았습니다";
      // Breaks out to the final return, which doubles as the answer for an unmatched value.
      case RateSwitchProblem::notReturned:
        break;
    }
    return std::string(hz) + " 헤르츠로 돌아갈 수 없습니다";
  }
  std::string_view sweepButton() const override { return "모든 주사율 테스트"; }
  // count is printed before index, the reverse of the parameters: index 3 and count 8 give "8개 중
  // 3번째", the third of eight. As an ordinal, index has to start at 1.
  std::string sweepProgress(std::string_view hz, int index, int count) const override {
    return std::string(hz) + " 헤르츠 테스트 중 — " + std::to_string(count) + "개 중 " +
           std::to_string(index) + "번째";
  }
  std::string_view cancelButton() const override { return "취소"; }
  std::string_view sweepHeader() const override { return "모든 주사율 테스트 결과"; }
  std::string_view sweepBest() const override { return "가장 안정적인 최고 주사율"; }
  std::string_view sweepNotSwitched() const override { return "전환 안 됨: 시스템이 거부함"; }
  std::string_view sweepTimerNote() const override {
    return "모니터가 아닌 타이머가 프레임 간격을 정했습니다. 이 시스템에서는 주사율을 확인할 수 "
           "없습니다";
  }
  std::string_view notDetected() const override { return "디스플레이 모드를 읽을 수 없습니다"; }
  std::string_view measuredHeader() const override { return "측정값"; }
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "평균 프레임: " + std::string(ms) + " 밀리초";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "최악 프레임: " + std::string(ms) + " 밀리초";
  }
  std::string lateFrames(int count) const override {
    return "지연된 프레임: " + std::to_string(count);
  }
  // "그중" (among them) points back to the lateFrames total, so this line belongs directly below it.
  std::string ownLateFrames(int count) const override {
    return "그중 Velisto 자체 원인: " + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "정확한 주사율: " + std::string(hz) + " 헤르츠";
  }
  std::string_view exactRateUnknown() const override { return "정확한 주사율: 알 수 없음"; }
  std::string graphExpected(std::string_view ms) const override {
    return std::string(ms) + " 밀리초";
  }
  std::string_view timingSourceLine(TimingSource source) const override {
    switch (source) {
      case TimingSource::vblank:
        return "타이밍: 디스플레이의 수직 블랭크";
      case TimingSource::display:
        return "타이밍: 디스플레이 자체";
      case TimingSource::swapChain:
        return "타이밍: 스왑 체인 신호";
      // Left to the closing text, so a source without a case is reported as a timer and not as the
      // monitor.
      case TimingSource::timer:
        break;
    }
    return "타이밍: 타이머, 모니터 아님 (수직 동기 없음)";
  }
  std::string_view infoText() const override {
    // The space before each closing quote matters: adjacent literals are joined as they stand, and
    // without it two words would run together.
    return "측정된 FPS는 보고된 헤르츠와 일치해야 합니다. 프레임 시간이 튀면 끊김이 있다는 "
           "뜻입니다 — 디스플레이가 지원하는 다른 주사율을 시험해 보고 안정적인 것을 유지하세요.";
  }
  // The ± is added here, so margin must be an unsigned figure such as "0.02".
  std::string measuredRate(std::string_view hz, std::string_view margin) const override {
    return std::string("측정된 주사율: ") + std::string(hz) + " ± " + std::string(margin) +
           " 헤르츠";
  }
  std::string_view measuringRate() const override { return "주사율 측정 중…"; }
  std::string framesArrive(std::string_view hz) const override {
    return std::string("프레임이 ") + std::string(hz) + " 헤르츠로 도착합니다";
  }
  std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                      int divisor) const override {
    switch (kind) {
      case VerdictKind::delivers:
        return "디스플레이가 모드의 주사율을 제공합니다";
      // The rate to compare against comes first: hz "60" and modeHz "144" say that the display
      // runs at 60 and not at the mode's 144. The two views have the same type, so a swap goes
      // unnoticed by the compiler.
      case VerdictKind::differs:
        return std::string("디스플레이가 모드의 ") + std::string(modeHz) + " 헤르츠가 아닌 " +
               std::string(hz) + " 헤르츠로 동작합니다";
      // hz is unused in this case; the sentence names the mode rate and its fraction, as in 1/2 of
      // 120.
      case VerdictKind::fraction:
        return std::string("프레임이 ") + std::string(modeHz) + " 헤르츠의 1/" +
               std::to_string(divisor) + "로 화면에 도달합니다";
      case VerdictKind::timer:
        return "여기서는 타이머가 간격을 정합니다: 이 시스템에서는 디스플레이의 주사율을 확인할 수 "
               "없습니다";
      case VerdictKind::unknown:
        return "비교할 모드 주사율이 없습니다";
      // Measuring has no figures yet to report, and its text after the switch also covers an
      // unlisted kind.
      case VerdictKind::measuring:
        break;
    }
    return "아직 측정 중";
  }
  std::string_view copyButton() const override { return "결과 복사"; }
  std::string_view copiedNote() const override { return "복사됨"; }
  std::string_view copyFailed() const override { return "복사 실패"; }
  std::string reportTitle(std::string_view product) const override {
    return std::string(product) + " — 결과";
  }
  std::string reportSystem(std::string_view text) const override {
    return std::string("시스템: ") + std::string(text);
  }
  std::string reportMode(std::string_view text) const override {
    return std::string("디스플레이 모드: ") + std::string(text);
  }
  // 초 follows the number without a space, so "30" becomes "30초 동안".
  std::string reportSpan(std::string_view text) const override {
    return std::string(text) + "초 동안";
  }
  std::string reportDate(std::string_view text) const override {
    return std::string("날짜: ") + std::string(text);
  }
  std::string_view resetButton() const override { return "미터 초기화"; }
  std::string_view stripeHint() const override {
    return "막대를 지켜보세요. 부드럽게 흘러야 합니다. 끊기거나 찢어지면 프레임 드롭의 신호입니다.";
  }
};

}  // namespace

const AppStrings& appStringsKo() {
  // Lives until static destruction at program exit, so the reference may be kept for as long as
  // the program runs normally.
  static const AppStringsKo kStrings;
  return kStrings;
}

}  // namespace app::product
