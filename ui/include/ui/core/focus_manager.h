#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "state/listener_list.h"
#include "ui/core/key_event.h"

namespace ui {

class Element;
class FocusNode;
class FocusScopeNode;

// The keyboard focus of one window: which node has it, how Tab, Shift+Tab, Enter, Space and a
// list's arrow keys move and use it, and whether the window is in keyboard mode, the state in
// which the focused control shows its ring.
//
// Traversal follows reading order: the order the nodes' render boxes come in a depth-first walk
// of the render tree, restricted to the topmost open scope (or to the nodes outside every scope
// while none is open). Tab at the last node wraps to the first, Shift+Tab the other way.
//
// For other parts of the toolkit (an assistive client's "set focus", a semantics tree):
//   manager.focused()                 the node with the focus, or null
//   manager.requestFocus(node)        moves the focus there, as a traversal would
//   manager.addListener(f)            f(node) after every change of the focused node, until the
//                                     subscription ends
class FocusManager {
 public:
  FocusManager() = default;
  FocusManager(const FocusManager&) = delete;
  FocusManager& operator=(const FocusManager&) = delete;

  // `element` shows the node (its render box gives the node's place in reading order); `scope`
  // is the open scope the node sits in, null for the content.
  void add(FocusNode& node, Element& element, FocusScopeNode* scope);
  // A focused node that leaves takes the focus with it: nothing has it until the next move.
  void remove(FocusNode& node);

  // Opens `scope` above the others: it remembers the focused node as its opener, and the focus
  // goes to its first autofocus node, else its first node, once its nodes are there.
  void openScope(FocusScopeNode& scope);
  // Closes `scope`; when it was the topmost, the focus goes back to its opener.
  void closeScope(FocusScopeNode& scope);
  // The topmost open scope, or null.
  FocusScopeNode* activeScope() const;

  FocusNode* focused() const { return focused_; }
  // False, changing nothing, for a node of another manager or outside the open scope.
  bool requestFocus(FocusNode& node);
  void clearFocus();

  // Moves to the next or previous node in the active scope, wrapping; false when it has none.
  bool next();
  bool previous();
  bool first();
  bool last();
  // The active scope's nodes in reading order.
  std::vector<FocusNode*> traversalOrder() const;

  // Tab, Shift+Tab, Enter and Space (on the focused node), and a list scope's arrows, Home and
  // End; true when the event was used. Presses with Control, Alt or Meta are left alone.
  bool handleKey(const KeyEvent& event);
  bool keyboardMode() const { return keyboardMode_; }
  // Keyboard mode starts with a key the focus used and ends with a pointer press.
  void setKeyboardMode(bool on);

  // After the frame's build: hands the focus to a scope opened in it.
  void afterBuild();

  [[nodiscard]] state::Subscription addListener(std::function<void(FocusNode*)> listener) {
    return listeners_.add(std::move(listener));
  }

 private:
  void setFocus(FocusNode* node, bool tellOld = true);
  bool inActiveScope(const FocusNode& node) const;
  bool step(int direction);

  std::vector<FocusNode*> nodes_;
  std::vector<FocusScopeNode*> scopes_;
  FocusNode* focused_ = nullptr;
  bool keyboardMode_ = false;
  bool pendingScope_ = false;
  state::ListenerList<void(FocusNode*)> listeners_;
};

}  // namespace ui
