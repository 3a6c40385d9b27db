#include "ui/views/semantics.h"

#include "ui/views/scroll_view.h"

namespace ui {
namespace {

// What is left of a page after a scroll, so the reader keeps a line of context.
constexpr float kPageFraction = 0.8f;

RenderScrollView* firstScrollView(RenderBox& box) {
  if (auto* scroll = dynamic_cast<RenderScrollView*>(&box))
    return scroll;
  for (RenderBox* child : box.children()) {
    if (RenderScrollView* found = firstScrollView(*child))
      return found;
  }
  return nullptr;
}

}  // namespace

std::uint32_t RenderScrollAreaSemantics::semanticsActions() const {
  std::uint32_t actions = SemanticsBox::semanticsActions();
  // Read while the tree is walked, only when a reader listens.
  RenderScrollView* scroll = firstScrollView(const_cast<RenderScrollAreaSemantics&>(*this));
  if (scroll == nullptr || scroll->maxScrollOffset() <= 0)
    return actions;
  if (scroll->scrollOffset() > 0)
    actions |= VL_ACTION_SCROLL_UP;
  if (scroll->scrollOffset() < scroll->maxScrollOffset())
    actions |= VL_ACTION_SCROLL_DOWN;
  return actions;
}

bool RenderScrollAreaSemantics::performAction(std::uint32_t action) {
  if (action != VL_ACTION_SCROLL_UP && action != VL_ACTION_SCROLL_DOWN)
    return SemanticsBox::performAction(action);
  RenderScrollView* scroll = firstScrollView(*this);
  if (scroll == nullptr)
    return false;
  const float page = scroll->size().height * kPageFraction;
  return scroll->scrollBy(action == VL_ACTION_SCROLL_UP ? -page : page);
}

}  // namespace ui
