#include "engine/src/accessibility/atk_mapping_linux.h"

namespace engine {

AtkRole atkRole(const SemanticsNode& node) {
  const bool checkable = node.has(VL_SEM_CHECKABLE);
  switch (node.role) {
    case VL_ROLE_TEXT:
      // A polite live text is what a status line is; readers offer to read it on demand.
      return node.has(VL_SEM_LIVE_POLITE) ? ATK_ROLE_STATUSBAR : ATK_ROLE_LABEL;
    case VL_ROLE_BUTTON:
      return checkable ? ATK_ROLE_TOGGLE_BUTTON : ATK_ROLE_PUSH_BUTTON;
    case VL_ROLE_MENU_BUTTON:
      return ATK_ROLE_PUSH_BUTTON;  // with a popup, expandable
    case VL_ROLE_MENU:
      return ATK_ROLE_MENU;
    case VL_ROLE_MENU_ITEM:
      return checkable ? ATK_ROLE_CHECK_MENU_ITEM : ATK_ROLE_MENU_ITEM;
    case VL_ROLE_LINK:
      return ATK_ROLE_LINK;
    case VL_ROLE_DIALOG:
      return ATK_ROLE_DIALOG;
    case VL_ROLE_SCROLL_AREA:
      return ATK_ROLE_SCROLL_PANE;
    default:
      if (checkable)
        return ATK_ROLE_CHECK_BOX;
      // A named group is a section a reader announces on entry; a nameless one only lays out.
      return node.name.empty() ? ATK_ROLE_PANEL : ATK_ROLE_GROUPING;
  }
}

bool expandable(const SemanticsNode& node) {
  return node.role == VL_ROLE_MENU_BUTTON || node.has(VL_SEM_EXPANDABLE);
}

uint64_t atkStates(const SemanticsNode& node) {
  uint64_t states = 0;
  auto set = [&](bool on, AtkStateType state) {
    if (on)
      states |= atkState(state);
  };
  const bool enabled = !node.has(VL_SEM_DISABLED);
  set(enabled, ATK_STATE_ENABLED);
  set(enabled, ATK_STATE_SENSITIVE);
  set(node.has(VL_SEM_FOCUSABLE), ATK_STATE_FOCUSABLE);
  set(node.has(VL_SEM_FOCUSED), ATK_STATE_FOCUSED);
  set(node.has(VL_SEM_CHECKABLE), ATK_STATE_CHECKABLE);
  set(node.has(VL_SEM_CHECKABLE) && node.has(VL_SEM_CHECKED), ATK_STATE_CHECKED);
  set(expandable(node), ATK_STATE_EXPANDABLE);
  set(expandable(node) && node.has(VL_SEM_EXPANDED), ATK_STATE_EXPANDED);
  set(node.role == VL_ROLE_MENU_BUTTON, ATK_STATE_HAS_POPUP);
  set(node.has(VL_SEM_MODAL), ATK_STATE_MODAL);
  // Scrolled or clipped out of view: there, but not on the screen.
  const bool shown = !node.has(VL_SEM_OFFSCREEN);
  set(shown, ATK_STATE_VISIBLE);
  set(shown, ATK_STATE_SHOWING);
  set(hasText(node), ATK_STATE_READ_ONLY);
  return states;
}

namespace {

// The action `node` takes itself, else the press that does it.
uint32_t ownOrInvoke(const SemanticsNode& node, uint32_t action) {
  return node.takes(action) ? action : static_cast<uint32_t>(VL_ACTION_INVOKE);
}

}  // namespace

std::vector<AtkNodeAction> atkActions(const SemanticsNode& node) {
  std::vector<AtkNodeAction> actions;
  const bool invoke = node.takes(VL_ACTION_INVOKE);
  if (node.has(VL_SEM_CHECKABLE)) {
    // A checkable node is toggled; one that only takes a press toggles on it.
    if (node.takes(VL_ACTION_TOGGLE) || invoke)
      actions.push_back({"toggle", ownOrInvoke(node, VL_ACTION_TOGGLE)});
  } else if (invoke) {
    actions.push_back({"click", VL_ACTION_INVOKE});
  }
  if (expandable(node)) {
    // A menu button that only opens and closes on a press.
    actions.push_back({"expand", ownOrInvoke(node, VL_ACTION_EXPAND)});
    actions.push_back({"collapse", ownOrInvoke(node, VL_ACTION_COLLAPSE)});
  }
  if (node.takes(VL_ACTION_SCROLL_UP))
    actions.push_back({"scroll up", VL_ACTION_SCROLL_UP});
  if (node.takes(VL_ACTION_SCROLL_DOWN))
    actions.push_back({"scroll down", VL_ACTION_SCROLL_DOWN});
  return actions;
}

bool hasText(const SemanticsNode& node) {
  return node.role == VL_ROLE_TEXT || !node.value.empty() || node.has(VL_SEM_LIVE_POLITE);
}

std::string_view textOf(const SemanticsNode& node) {
  return node.value.empty() ? std::string_view(node.name) : std::string_view(node.value);
}

}  // namespace engine
