/*
 * Scrolls the wrapped scroll view with the arrow, page, Home and End keys. The state remembers its
 * enclosing focus scope and subscribes to key events; a key it acts on counts as handled even when
 * the view is already at its end.
 */
#include "ui/views/keyboard_scroll.h"

#include <algorithm>

#include "ui/core/focus_manager.h"
#include "ui/core/key_dispatcher.h"
#include "ui/core/runner.h"
#include "ui/views/focus_scope.h"
#include "ui/views/scroll_view.h"

namespace ui {
namespace {

class KeyboardScrollState : public ViewState<KeyboardScroll> {
 public:
  void init() override {
    scope_ = FocusScope::of(context());
    keys_ = context().runner().keys().add([this](const KeyEvent& e) { return onKey(e); });
  }
  AnyView build(BuildContext&) override { return view().child(); }
  void dispose() override {
    keys_.reset();
    ViewState::dispose();
  }

 private:
  bool onKey(const KeyEvent& e) {
    if (!e.down || e.holdsCommand())
      return false;
    // A dialog or menu opened above holds the keyboard: the view under it stays where it is.
    if (context().runner().focus().activeScope() != scope_)
      return false;
    // build() adds no box of its own, so this looks for the child's; a box of another kind leaves
    // the key to others.
    auto* scroll = dynamic_cast<RenderScrollView*>(context().renderBox());
    if (scroll == nullptr)
      return false;
    // A page keeps one line of overlap. The lower bound matters in a view under two lines high,
    // where the difference would shrink below a line or turn negative and scroll backwards.
    const float page =
        std::max(KeyboardScroll::kLine, scroll->size().height - KeyboardScroll::kLine);
    switch (e.key) {
      case Key::up:
        scroll->scrollBy(-KeyboardScroll::kLine);
        return true;
      case Key::down:
        scroll->scrollBy(KeyboardScroll::kLine);
        return true;
      case Key::pageUp:
        scroll->scrollBy(-page);
        return true;
      case Key::pageDown:
        scroll->scrollBy(page);
        return true;
      case Key::home:
        scroll->scrollBy(-scroll->scrollOffset());
        return true;
      case Key::end:
        scroll->scrollBy(scroll->maxScrollOffset() - scroll->scrollOffset());
        return true;
      default:
        return false;
    }
  }

  state::Subscription keys_;
  FocusScopeNode* scope_ = nullptr;
};

}  // namespace

std::unique_ptr<ViewStateBase> KeyboardScroll::createState() const {
  return std::make_unique<KeyboardScrollState>();
}

}  // namespace ui
