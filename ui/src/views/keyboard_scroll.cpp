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
    keys_ = context().runner().keys().add([this](const VlKeyEvent& e) { return onKey(e); });
  }
  AnyView build(BuildContext&) override { return view().child(); }
  void dispose() override {
    keys_.reset();
    ViewState::dispose();
  }

 private:
  bool onKey(const VlKeyEvent& e) {
    if (e.down == 0 || (e.modifiers & (VL_MOD_CONTROL | VL_MOD_ALT | VL_MOD_META)) != 0)
      return false;
    // A dialog or menu opened above holds the keyboard: the view under it stays where it is.
    if (context().runner().focus().activeScope() != scope_)
      return false;
    auto* scroll = dynamic_cast<RenderScrollView*>(context().renderBox());
    if (scroll == nullptr)
      return false;
    const float page =
        std::max(KeyboardScroll::kLine, scroll->size().height - KeyboardScroll::kLine);
    switch (e.key) {
      case VL_KEY_UP:
        scroll->scrollBy(-KeyboardScroll::kLine);
        return true;
      case VL_KEY_DOWN:
        scroll->scrollBy(KeyboardScroll::kLine);
        return true;
      case VL_KEY_PAGE_UP:
        scroll->scrollBy(-page);
        return true;
      case VL_KEY_PAGE_DOWN:
        scroll->scrollBy(page);
        return true;
      case VL_KEY_HOME:
        scroll->scrollBy(-scroll->scrollOffset());
        return true;
      case VL_KEY_END:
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
