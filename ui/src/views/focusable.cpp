#include "ui/views/focusable.h"

#include <algorithm>

#include "ui/core/focus_manager.h"
#include "ui/core/focus_node.h"
#include "ui/core/runner.h"
#include "ui/views/focus_ring.h"
#include "ui/views/focus_scope.h"
#include "ui/views/scroll_view.h"

namespace ui {
namespace {

class FocusableState : public ViewState<Focusable> {
 public:
  void init() override {
    if (view().options().node != nullptr)
      node_ = view().options().node;
    node_->onActivate = [this] {
      // The call may replace this view; hold on to it while it runs.
      auto activate = view().options().onActivate;
      if (activate)
        activate();
    };
    node_->onChanged = [this] {
      showRing();
      const bool came = node_->hasFocus() && !focused_;
      focused_ = node_->hasFocus();
      // The call may replace this view; hold on to it while it runs.
      auto onFocus = view().options().onFocus;
      if (came && onFocus)
        onFocus();
    };
    scope_ = FocusScope::of(context());
    updateRegistration();
  }

  void didUpdate(const Focusable& /*oldView*/) override { updateRegistration(); }

  AnyView build(BuildContext&) override {
    const FocusableOptions& o = view().options();
    return FocusRing({.visible = ringVisible(),
                      .radii = o.radii,
                      .offset = o.ringOffset,
                      .width = Focusable::kRingWidth,
                      .color = o.ringColor},
                     view().child());
  }

  void dispose() override {
    manager().remove(*node_);
    ViewState::dispose();
  }

 private:
  FocusManager& manager() const { return context().runner().focus(); }

  void updateRegistration() {
    const FocusableOptions& o = view().options();
    node_->autofocus = o.autofocus;
    const bool enabled = o.enabled && static_cast<bool>(o.onActivate);
    if (enabled && node_->manager() == nullptr)
      manager().add(*node_, context(), scope_);
    else if (!enabled && node_->manager() != nullptr)
      manager().remove(*node_);
  }

  bool ringVisible() const { return node_->hasFocus() && manager().keyboardMode(); }

  // Straight on the ring's box: a change of focus repaints without a rebuild.
  void showRing() {
    auto* ring = dynamic_cast<RenderFocusRing*>(context().renderBox());
    if (ring == nullptr)
      return;
    ring->setVisible(ringVisible());
    if (node_->hasFocus())
      reveal(*ring);
  }

  // Scrolls the views around a newly focused control until it and its ring are in sight: the
  // keyboard has no other way to reach what is scrolled away.
  static void reveal(RenderBox& box) {
    if (box.needsLayout())
      return;
    constexpr float kMargin = 8;
    for (RenderBox* up = box.parent(); up != nullptr; up = up->parent()) {
      auto* scroll = dynamic_cast<RenderScrollView*>(up);
      if (scroll == nullptr || scroll->maxScrollOffset() <= 0)
        continue;
      const Rect target = box.globalRect();
      const Rect view = scroll->globalRect();
      if (target.top() - kMargin < view.top())
        scroll->scrollBy(target.top() - kMargin - view.top());
      else if (target.bottom() + kMargin > view.bottom())
        scroll->scrollBy(std::min(target.bottom() + kMargin - view.bottom(),
                                  target.top() - kMargin - view.top()));
    }
  }

  FocusNode own_;
  FocusNode* node_ = &own_;
  bool focused_ = false;  // as last told, so onFocus hears each coming once
  FocusScopeNode* scope_ = nullptr;
};

}  // namespace

std::unique_ptr<ViewStateBase> Focusable::createState() const {
  return std::make_unique<FocusableState>();
}

}  // namespace ui
