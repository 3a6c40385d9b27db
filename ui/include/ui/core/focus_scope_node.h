#pragma once

namespace ui {

class FocusNode;

// A group of focus nodes that holds the keyboard while it is open, as a menu, a dialog or a page
// above the content does: Tab cycles inside the topmost open scope only, and closing a scope
// gives the focus back to the node that had it when the scope opened.
class FocusScopeNode {
 public:
  FocusScopeNode() = default;
  FocusScopeNode(const FocusScopeNode&) = delete;
  FocusScopeNode& operator=(const FocusScopeNode&) = delete;

  // Up and Down move through the scope as Shift+Tab and Tab do (wrapping), Home and End jump to
  // the first and last node: a list such as a menu.
  bool arrowKeys = false;

  // Where the focus goes when the scope closes; null when that node has gone too.
  FocusNode* opener() const { return opener_; }

 private:
  friend class FocusManager;
  FocusNode* opener_ = nullptr;
  // Opened and waiting for its first node to take the focus.
  bool pending_ = false;
  bool open_ = false;
};

}  // namespace ui
