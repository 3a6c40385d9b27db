#include <string>
#include <string_view>

#include "app/product/l10n/app_strings.h"

namespace app::product {
namespace {

// Chinese texts of the measurement screen.
class AppStringsZh final : public AppStrings {
 public:
  std::string_view displayHeader() const override { return "显示器"; }
  std::string resolutionLine(int width, int height) const override {
    return std::to_string(width) + " × " + std::to_string(height);
  }
  std::string currentHz(std::string_view hz) const override { return std::string(hz) + " 赫兹——当前模式"; }
  std::string_view currentHzNotReported() const override { return "未报告当前刷新率"; }
  std::string_view reportedHeader() const override { return "报告的刷新率"; }
  std::string_view reportedNoneFrom(ModeReporter reporter) const override {
    return reporter == ModeReporter::windows ? "Windows 未报告此分辨率下的任何模式"
                                             : "此分辨率下未报告任何模式";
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
    return "实测 FPS "
           "应与报告的赫兹相符。帧时间出现尖峰说明有卡顿——试试显示器支持的其他刷新率，保留最稳定的"
           "那个。";
  }
  std::string exactRate(std::string_view hz) const override {
    return "精确刷新率：" + std::string(hz) + " 赫兹";
  }
  std::string_view exactRateUnknown() const override { return "精确刷新率：未知"; }
  std::string graphExpected(std::string_view ms) const override {
    return std::string(ms) + " 毫秒";
  }
  std::string_view timingSourceLine(TimingSource source) const override {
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
  std::string_view resetButton() const override { return "重置计数器"; }
  std::string_view stripeHint() const override {
    return "盯住这条光带：它应当平滑滑过。跳动或撕裂意味着丢帧。";
  }
};

}  // namespace

const AppStrings& appStringsZh() {
  static const AppStringsZh kStrings;
  return kStrings;
}

}  // namespace app::product
