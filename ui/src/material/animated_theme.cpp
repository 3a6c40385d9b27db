/*
 * Moves the subtree's theme gradually to a new one: an update records the starting theme and
 * restarts the ticker, whose ticks blend towards the view's current data and request rebuilds
 * until the duration has passed.
 */
#include "ui/material/animated_theme.h"

#include <algorithm>

#include "ui/material/theme.h"

namespace ui {
namespace {

class AnimatedThemeState : public ViewState<AnimatedTheme> {
 public:
  void init() override {
    shown_ = view().data();
    ticker_ = createTicker([this](std::int64_t elapsedUs) { tick(elapsedUs); });
  }

  AnyView build(BuildContext&) override { return Theme(shown_, view().child()); }

  void dispose() override {
    ticker_.reset();
    ViewState::dispose();
  }

 protected:
  void didUpdate(const AnimatedTheme& oldView) override {
    if (view().data() == oldView.data())
      return;
    // Switches at once, which also keeps the division in tick() away from a zero duration.
    if (view().durationUs() <= 0) {
      ticker_->stop();
      shown_ = view().data();
      return;
    }
    // Starts from what is on screen, so a change during a change does not jump.
    from_ = shown_;
    // start() does nothing on an active ticker, so stopping first is what restarts the elapsed
    // time at zero.
    ticker_->stop();
    ticker_->start();
  }

 private:
  void tick(std::int64_t elapsedUs) {
    // With a duration of 200000, an elapsed time of 50000 gives 0.25.
    const float t =
        std::min(1.0f, static_cast<float>(elapsedUs) / static_cast<float>(view().durationUs()));
    shown_ = t >= 1.0f ? view().data() : ThemeData::lerp(from_, view().data(), t);
    if (t >= 1.0f)
      ticker_->stop();
    markNeedsBuild();
  }

  ThemeData shown_;
  ThemeData from_;
  std::unique_ptr<Ticker> ticker_;
};

}  // namespace

std::unique_ptr<ViewStateBase> AnimatedTheme::createState() const {
  return std::make_unique<AnimatedThemeState>();
}

}  // namespace ui
