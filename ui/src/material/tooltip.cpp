#include "ui/material/tooltip.h"

#include <algorithm>
#include <memory>

#include "ui/core/render_box.h"
#include "ui/core/runner.h"
#include "ui/material/theme.h"
#include "ui/views/decorated_box.h"
#include "ui/views/ignore_pointer.h"
#include "ui/views/overlay.h"
#include "ui/views/padding.h"
#include "ui/views/pointer_region.h"
#include "ui/views/popup_layout.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"

namespace ui {
namespace {

class TooltipState : public ViewState<Tooltip> {
 public:
  void init() override {
    ticker_ = createTicker([this](std::int64_t elapsedUs) {
      if (elapsedUs < Tooltip::kHoverDelayUs)
        return;
      ticker_->stop();
      show();
    });
  }

  AnyView build(BuildContext&) override {
    return PointerRegion({.onEnter = [this](PointerEvent&) { ticker_->start(); },
                          .onExit = [this](PointerEvent&) { hide(); },
                          .onDown = [this](PointerEvent&) { hide(); },
                          .behavior = HitBehavior::translucent},
                         view().child());
  }

  void dispose() override {
    hide();
    ticker_.reset();
    ViewState::dispose();
  }

 protected:
  void didUpdate(const Tooltip& oldView) override {
    if (entry_ && view().message() != oldView.message())
      entry_->markNeedsBuild();
  }

 private:
  void show() {
    OverlayState* overlay = Overlay::of(context());
    RenderBox* anchor = context().renderBox();
    if (overlay == nullptr || anchor == nullptr || view().message().empty())
      return;
    // The overlay fills the window, so window coordinates are its coordinates.
    const Rect anchorRect = placeFor(anchor->globalRect());
    entry_ = std::make_shared<OverlayEntry>([this, anchorRect](BuildContext& context) {
      const ThemeData& theme = Theme::of(context);
      const ColorScheme& colors = theme.colorScheme;
      return IgnorePointer(PopupLayout(
          {.anchor = anchorRect, .placement = PopupPlacement::belowCenter, .gap = Tooltip::kGap},
          DecoratedBox({.color = colors.inverseSurface,
                        .border = theme.contrastBorder(),
                        .radii = Radii::all(4)},
                       ConstrainedBox({.minHeight = 24},
                                      Padding(Insets::symmetric(8, 4),
                                              Text(view().message(),
                                                   {.style = theme.textTheme.bodySmall.merge(
                                                        {.color = colors.inverseOnSurface})}))))));
    });
    overlay->insert(entry_);
  }

  // What the label is centred under: the child, or over a wide child the pointer's place on it.
  Rect placeFor(const Rect& target) {
    if (target.width <= Tooltip::kWideTarget)
      return target;
    const float x =
        std::clamp(context().runner().pointers().lastPosition().x, target.left(), target.right());
    return {x, target.y, 0, target.height};
  }

  void hide() {
    if (ticker_)
      ticker_->stop();
    if (entry_) {
      entry_->remove();
      entry_.reset();
    }
  }

  std::unique_ptr<Ticker> ticker_;
  std::shared_ptr<OverlayEntry> entry_;
};

}  // namespace

std::unique_ptr<ViewStateBase> Tooltip::createState() const {
  return std::make_unique<TooltipState>();
}

}  // namespace ui
