#include "ui/material/progress_indicator.h"

#include <cmath>
#include <numbers>

#include "ui/core/paint_context.h"
#include "ui/core/render_view.h"
#include "ui/material/theme.h"

namespace ui {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// One grow-and-shrink of the arc, and one full turn of the whole.
constexpr std::int64_t kCycleUs = 1'333'000;
constexpr std::int64_t kTurnUs = 2'666'000;
constexpr float kMinSweep = 0.05f * kTwoPi;
constexpr float kMaxSweep = 0.75f * kTwoPi;

float easeInOut(float t) {
  return t * t * (3 - 2 * t);
}

struct ArcLook {
  float preferred = 40;
  float strokeWidth = 4;
  Color color = 0;
  ArcPhase phase = {0, 0};
  bool operator==(const ArcLook&) const = default;
};

class ArcBox : public ConfiguredBox<ArcLook> {
 public:
  using ConfiguredBox::ConfiguredBox;
  void paint(PaintContext& context, Offset origin) override {
    const auto& [preferred, strokeWidth, color, phase] = properties();
    const float inset = strokeWidth / 2;
    const Rect rect{origin.x + inset, origin.y + inset, size().width - strokeWidth,
                    size().height - strokeWidth};
    context.arc(rect, phase.start, phase.sweep, color, strokeWidth);
  }
  float maxIntrinsicWidth() override { return properties().preferred; }

 protected:
  void performLayout() override { setSize({properties().preferred, properties().preferred}); }
  void propertiesChanged(const ArcLook& old) override {
    const ArcLook& now = properties();
    if (now.preferred != old.preferred)
      markNeedsLayout();
    if (now.strokeWidth != old.strokeWidth || now.color != old.color || !(now.phase == old.phase))
      markNeedsPaint();
  }
};

class CircularProgressState : public ViewState<CircularProgressIndicator> {
 public:
  void init() override {
    ticker_ = createTicker([this](std::int64_t elapsedUs) {
      elapsedUs_ = elapsedUs;
      markNeedsBuild();
    });
    ticker_->start();
  }
  AnyView build(BuildContext& context) override {
    const ProgressIndicatorOptions& o = view().options();
    return BoxView<ArcBox>(ArcLook{o.size, o.strokeWidth,
                                   o.color.value_or(Theme::of(context).colorScheme.primary),
                                   indeterminateArc(elapsedUs_)});
  }
  void dispose() override {
    ticker_.reset();
    ViewState::dispose();
  }

 private:
  std::unique_ptr<Ticker> ticker_;
  std::int64_t elapsedUs_ = 0;
};

}  // namespace

ArcPhase indeterminateArc(std::int64_t elapsedUs) {
  const float cycle = static_cast<float>(elapsedUs % kCycleUs) / static_cast<float>(kCycleUs);
  const float turn = static_cast<float>(elapsedUs % kTurnUs) / static_cast<float>(kTurnUs);
  const float completed = static_cast<float>(elapsedUs / kCycleUs);
  // First half: the head runs ahead and the arc grows; second half: the tail catches up.
  const float head = easeInOut(std::min(1.0f, cycle * 2)) * (kMaxSweep - kMinSweep);
  const float tail = easeInOut(std::max(0.0f, cycle * 2 - 1)) * (kMaxSweep - kMinSweep);
  // Each cycle starts where the last one's tail ended, so the arc never jumps back.
  const float base = turn * kTwoPi + completed * (kMaxSweep - kMinSweep) - kTwoPi / 4;
  return {std::fmod(base + tail, kTwoPi), kMinSweep + head - tail};
}

std::unique_ptr<ViewStateBase> CircularProgressIndicator::createState() const {
  return std::make_unique<CircularProgressState>();
}

}  // namespace ui
