/*
 * Supplies the Chinese wording for the display mode, the switching and sweeping of refresh rates,
 * the measured results and the copied report. The class implements AppStrings without any state,
 * and appStringsZh hands out the single instance. Values are inserted as they arrive, so number
 * format and precision are up to the caller. Word order often differs from the parameter order,
 * which is why each sentence is put together whole here and not from shared fragments.
 */
#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Chinese texts of the measurement screen.
class AppStringsZh final : public AppStrings {
 public:
  // The returned view points at a literal with static lifetime, so it stays valid after the call.
  std::string_view displayHeader() const override { return "显示器"; }
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  std::string currentHz(std::string_view hz) const override {
    // The view is copied into a std::string first, since a string_view and a literal cannot be
    // added directly.
    return std::string(hz) + " 赫兹——当前模式";
  }
  std::string_view currentHzNotReported() const override { return "未报告当前刷新率"; }
  std::string_view reportedHeader() const override { return "报告的刷新率"; }
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    // Any reporter other than windows gets the wording that names no source.
    return reporter == ModeReporter::windows ? "Windows 未报告此分辨率下的任何模式"
                                             : "此分辨率下未报告任何模式";
  }
  std::string rateName(std::string_view hz) const override { return std::string(hz) + " 赫兹"; }
  std::string switchTo(std::string_view hz) const override {
    return std::string("切换到 ") + std::string(hz) + " 赫兹";
  }
  std::string keepPrompt(std::string_view hz, std::string_view fromHz, int seconds) const override {
    // The verb comes first in Chinese, so the text starts from a literal wrapped in std::string.
    // For hz "144", fromHz "60" and seconds 15 it asks whether to keep 144 and says that 60
    // returns after 15 seconds; the no-break space ties the number to its unit.
    return std::string("保留 ") + std::string(hz) + " 赫兹？" + std::to_string(seconds) +
           "\u00a0秒后恢复为 " + std::string(fromHz) + " 赫兹";
  }
  std::string_view keepButton() const override { return "保留"; }
  std::string_view returnButton() const override { return "恢复"; }
  std::string switchProblem(RateSwitchProblem problem, std::string_view hz) const override {
    // Leaving out a default label lets compiler warnings show an enumerator that was added without
    // a text.
    switch (problem) {
      case RateSwitchProblem::notSwitched:
        return std::string("系统未切换到 ") + std::string(hz) + " 赫兹";
      case RateSwitchProblem::monitorGone:
        return "显示器已断开；未做任何更改";
      case RateSwitchProblem::notKept:
        return std::string("系统未能保留 ") + std::string(hz) + " 赫兹";
      case RateSwitchProblem::notReturned:
        // Goes on to the return after the switch, which doubles as the result for values outside
        // the enum.
        break;
    }
    // In this text hz must be the earlier rate, the one to go back to, not the one that was tried.
    return std::string("无法恢复为 ") + std::string(hz) + " 赫兹";
  }
  std::string_view sweepButton() const override { return "测试所有刷新率"; }
  std::string sweepProgress(std::string_view hz, int index, int count) const override {
    // Position and total are printed unchanged: index 2 and count 5 read as the 2nd of 5, so the
    // index has to start at 1.
    return std::string("正在测试 ") + std::string(hz) + " 赫兹——第 " + std::to_string(index) +
           " 个，共 " + std::to_string(count) + " 个";
  }
  std::string_view cancelButton() const override { return "取消"; }
  std::string_view sweepHeader() const override { return "所有刷新率的测试结果"; }
  std::string_view sweepBest() const override { return "最佳稳定刷新率"; }
  std::string_view sweepNotSwitched() const override { return "未切换：系统拒绝"; }
  std::string_view sweepTimerNote() const override {
    return "帧由计时器而非显示器控制节奏：无法在此系统上确认这些刷新率";
  }
  std::string_view notDetected() const override { return "无法读取显示模式"; }
  std::string_view measuredHeader() const override { return "实测"; }
  std::string fpsLine(int fps) const override { return std::to_string(fps) + " FPS"; }
  std::string frameAvg(std::string_view ms) const override {
    return "平均帧：" + std::string(ms) + " 毫秒";
  }
  std::string frameWorst(std::string_view ms) const override {
    return "最差帧：" + std::string(ms) + " 毫秒";
  }
  std::string lateFrames(int count) const override { return "延迟帧：" + std::to_string(count); }
  std::string_view infoText() const override {
    // The literals are joined without a separator. The space after "FPS" is part of the first one,
    // and the other break falls inside a Chinese phrase, where a space would show as a gap.
    return "实测 FPS "
           "应与报告的赫兹相符。帧时间出现尖峰说明有卡顿——试试显示器支持的其他刷新率，保留最稳定的"
           "那个。";
  }
  std::string ownLateFrames(int count) const override {
    // The opening words mean "of which", so this count has to follow the lateFrames line and be
    // included in it.
    return "其中由 Velisto 自身造成：" + std::to_string(count);
  }
  std::string exactRate(std::string_view hz) const override {
    return "精确刷新率：" + std::string(hz) + " 赫兹";
  }
  std::string_view exactRateUnknown() const override { return "精确刷新率：未知"; }
  std::string graphExpected(std::string_view ms) const override {
    return std::string(ms) + " 毫秒";
  }
  std::string_view timingSourceLine(TimingSource source) const override {
    // Three sources return directly; timer takes the return at the end, which also covers an
    // unexpected value.
    switch (source) {
      case TimingSource::vblank:
        return "计时：显示器的垂直消隐";
      case TimingSource::display:
        return "计时：显示器本身";
      case TimingSource::swapChain:
        return "计时：交换链的唤醒";
      case TimingSource::timer:
        break;
    }
    return "计时：计时器，而非显示器（无垂直同步）";
  }
  std::string measuredRate(std::string_view hz, std::string_view margin) const override {
    // The unit is written once, after the margin, and applies to both numbers.
    return std::string("实测刷新率：") + std::string(hz) + " ± " + std::string(margin) + " 赫兹";
  }
  std::string_view measuringRate() const override { return "正在测量刷新率…"; }
  std::string framesArrive(std::string_view hz) const override {
    return std::string("帧以 ") + std::string(hz) + " 赫兹到达";
  }
  std::string verdict(VerdictKind kind, std::string_view hz, std::string_view modeHz,
                      int divisor) const override {
    // The arguments matter only to some kinds: differs reads both rates, fraction reads modeHz and
    // divisor, and the rest use fixed sentences.
    switch (kind) {
      case VerdictKind::delivers:
        return "显示器达到了其模式的刷新率";
      case VerdictKind::differs:
        // The actual rate comes first here and the mode's rate second, so swapping the arguments
        // would reverse the meaning without any error.
        return std::string("显示器以 ") + std::string(hz) + " 赫兹运行，而非模式的 " +
               std::string(modeHz) + " 赫兹";
      case VerdictKind::fraction:
        // With modeHz "120" and divisor 2 the text says that frames arrive at 1/2 of 120 hertz;
        // the quotient itself is not worked out.
        return std::string("帧以 ") + std::string(modeHz) + " 赫兹的 1/" + std::to_string(divisor) +
               " 到达屏幕";
      case VerdictKind::timer:
        return "此处由计时器控制节奏：无法在本系统上确认显示器的刷新率";
      case VerdictKind::unknown:
        return "没有可比较的模式刷新率";
      case VerdictKind::measuring:
        // Ends in the return below, so a kind without a text is reported as still measuring.
        break;
    }
    return "仍在测量";
  }
  std::string_view copyButton() const override { return "复制结果"; }
  std::string_view copiedNote() const override { return "已复制"; }
  std::string_view copyFailed() const override { return "未能复制"; }
  std::string reportTitle(std::string_view product) const override {
    return std::string(product) + " — 结果";
  }
  std::string reportSystem(std::string_view text) const override {
    return std::string("系统：") + std::string(text);
  }
  std::string reportMode(std::string_view text) const override {
    return std::string("显示模式：") + std::string(text);
  }
  std::string reportSpan(std::string_view text) const override {
    // Adds the unit for seconds itself, so the argument is the bare number.
    return std::string("历时 ") + std::string(text) + " 秒";
  }
  std::string reportDate(std::string_view text) const override {
    return std::string("日期：") + std::string(text);
  }
  std::string_view resetButton() const override { return "重置计数器"; }
  std::string_view stripeHint() const override {
    return "盯住这条光带：它应当平滑滑过。跳动或撕裂意味着丢帧。";
  }
};

}  // namespace

const AppStrings& appStringsZh() {
  // Created on first use and never replaced, so the returned reference stays valid until the
  // program exits. The class is local to this file, which makes this function the way to reach it.
  static const AppStringsZh kStrings;
  return kStrings;
}

}  // namespace app::product
