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

class ArcBox : public RenderBox {
 public:
  void set(float preferred, float strokeWidth, Color color, ArcPhase phase) {
    setProperty(preferred_, preferred);
    setPaintProperty(strokeWidth_, strokeWidth);
    setPaintProperty(color_, color);
    setPaintProperty(phase_, phase);
  }
  void paint(PaintContext& context, Offset origin) override {
    const float inset = strokeWidth_ / 2;
    const Rect rect{origin.x + inset, origin.y + inset, size().width - strokeWidth_,
                    size().height - strokeWidth_};
    context.arc(rect, phase_.start, phase_.sweep, color_, strokeWidth_);
  }
  float maxIntrinsicWidth() override { return preferred_; }

 protected:
  void performLayout() override { setSize({preferred_, preferred_}); }

 private:
  float preferred_ = 40;
  float strokeWidth_ = 4;
  Color color_ = 0;
  ArcPhase phase_{0, 0};
};

class Arc : public RenderView {
 public:
  Arc(float preferred, float strokeWidth, Color color, ArcPhase phase)
      : preferred_(preferred), strokeWidth_(strokeWidth), color_(color), phase_(phase) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override {
    auto box = std::make_unique<ArcBox>();
    updateRenderBox(context, *box);
    return box;
  }
  void updateRenderBox(BuildContext&, RenderBox& box) const override {
    static_cast<ArcBox&>(box).set(preferred_, strokeWidth_, color_, phase_);
  }

 private:
  float preferred_;
  float strokeWidth_;
  Color color_;
  ArcPhase phase_;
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
    return Arc(o.size, o.strokeWidth, o.color.value_or(Theme::of(context).colorScheme.primary),
               indeterminateArc(elapsedUs_));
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
