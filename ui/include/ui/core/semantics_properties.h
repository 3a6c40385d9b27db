#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ui {

// What a component is to a screen reader.
enum class SemanticsRole {
  group,  // a plain container; the window's root is one
  text,
  button,
  menuButton,  // opens a menu: expand/collapse
  menu,
  menuItem,  // checkable where `checkable` is set
  link,
  dialog,
  scrollArea,
};

// What one component is to a screen reader: its role, its name and value in the interface's
// language, its states and the actions it takes. An action is taken when its handler is set.
struct SemanticsProperties {
  SemanticsRole role = SemanticsRole::group;
  std::string name = {};
  std::string value = {};

  bool focusable = false;
  bool checkable = false;
  bool checked = false;
  bool expandable = false;
  bool expanded = false;
  // Name and value changes are announced when the reader is idle; keep them rare.
  bool livePolite = false;
  bool modal = false;
  bool disabled = false;
  // Asked at each walk of the tree instead of `expanded` when set: for a state that changes
  // without a rebuild, such as a pop-up closed from inside itself.
  std::function<bool()> expandedQuery = {};

  std::function<void()> onInvoke = {};
  std::function<void()> onToggle = {};
  std::function<void()> onExpand = {};
  std::function<void()> onCollapse = {};
  std::function<void()> onScrollUp = {};
  std::function<void()> onScrollDown = {};
  // A reader's focus action needs no handler: a focusable node takes it through the focus
  // system (SemanticsOwner::setFocusRequest).

  // The engine's semantics flag bits of the states above.
  std::uint32_t flags() const;
  // The engine's semantics action bits of the handlers that are set.
  std::uint32_t actions() const;
  // The handler of one action bit, or null.
  const std::function<void()>* handler(std::uint32_t action) const;

  // Handlers count by whether they are set: a rebuild hands new ones that do the same.
  bool operator==(const SemanticsProperties& other) const {
    return role == other.role && name == other.name && value == other.value &&
           flags() == other.flags() && actions() == other.actions();
  }
};

}  // namespace ui
