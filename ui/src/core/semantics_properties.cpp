/*
 * Turns semantics properties into the flag and action bits. The actions are worked out by asking
 * handler about one bit after another, so an action is offered exactly when its callback is set.
 */
#include "ui/core/semantics_properties.h"

#include "ui/core/engine_binding.h"

namespace ui {

std::uint32_t SemanticsProperties::flags() const {
  std::uint32_t bits = 0;
  if (focusable)
    bits |= VL_SEM_FOCUSABLE;
  if (checkable)
    bits |= VL_SEM_CHECKABLE;
  if (checked)
    bits |= VL_SEM_CHECKED;
  if (expandable)
    bits |= VL_SEM_EXPANDABLE;
  // A query, when set, is asked on each call and wins over the stored value.
  if (expandedQuery ? expandedQuery() : expanded)
    bits |= VL_SEM_EXPANDED;
  if (livePolite)
    bits |= VL_SEM_LIVE_POLITE;
  if (modal)
    bits |= VL_SEM_MODAL;
  if (disabled)
    bits |= VL_SEM_DISABLED;
  return bits;
}

std::uint32_t SemanticsProperties::actions() const {
  std::uint32_t bits = 0;
  // Shifting visits one bit per turn, so the action constants must be single bits between these
  // two ends.
  for (std::uint32_t action = VL_ACTION_INVOKE; action <= VL_ACTION_SCROLL_DOWN; action <<= 1) {
    if (handler(action) != nullptr)
      bits |= action;
  }
  return bits;
}

const std::function<void()>* SemanticsProperties::handler(std::uint32_t action) const {
  const std::function<void()>* found = nullptr;
  switch (action) {
    case VL_ACTION_INVOKE:
      found = &onInvoke;
      break;
    case VL_ACTION_TOGGLE:
      found = &onToggle;
      break;
    case VL_ACTION_EXPAND:
      found = &onExpand;
      break;
    case VL_ACTION_COLLAPSE:
      found = &onCollapse;
      break;
    case VL_ACTION_SCROLL_UP:
      found = &onScrollUp;
      break;
    case VL_ACTION_SCROLL_DOWN:
      found = &onScrollDown;
      break;
    default:
      return nullptr;
  }
  // An empty function counts as no handler, so a non-null result can be called. It points into
  // this object and lasts no longer.
  return *found ? found : nullptr;
}

}  // namespace ui
