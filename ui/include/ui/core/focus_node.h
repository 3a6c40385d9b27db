#pragma once

#include <cstdint>
#include <functional>

namespace ui {

class Element;
class FocusManager;
class FocusScopeNode;
class RenderBox;

// One place the keyboard focus can rest: a control, registered with its window's FocusManager
// by the view that makes it focusable (Focusable). The node belongs to that view's state and
// leaves the manager when the state goes.
//
//   FocusNode node;
//   node.onActivate = [] { press(); };
//   manager.add(node, element, scope);   // ... manager.remove(node) before it is destroyed
class FocusNode {
 public:
  FocusNode() = default;
  FocusNode(const FocusNode&) = delete;
  FocusNode& operator=(const FocusNode&) = delete;
  ~FocusNode();

  // Enter or Space while this node has the focus.
  std::function<void()> onActivate;
  // The node gained or lost the focus, or the window entered or left keyboard mode while it
  // had it: the view shows or hides its ring.
  std::function<void()> onChanged;
  // Takes the focus when it appears in the scope that is open, as a menu's checked entry does.
  bool autofocus = false;

  // Stable for the node's life and never reused in the process.
  std::uint64_t id() const { return id_; }
  // What the node's view puts on screen; null while it has none.
  RenderBox* renderBox() const;
  // The overlay scope the node sits in; null for the application's content.
  FocusScopeNode* scope() const { return scope_; }
  FocusManager* manager() const { return manager_; }
  bool hasFocus() const;

 private:
  friend class FocusManager;
  std::uint64_t id_ = 0;
  FocusManager* manager_ = nullptr;
  Element* element_ = nullptr;
  FocusScopeNode* scope_ = nullptr;
  // Its scope closed first; the node is out of every traversal until it leaves too.
  bool orphaned_ = false;
};

}  // namespace ui
