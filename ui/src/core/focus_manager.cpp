/*
 * Tracks which node has the keyboard focus and confines it to the topmost open scope. Nodes come
 * in through add and leave through remove; scopes form a stack, and with none open the nodes
 * without a scope are the ones that can take focus. Changes go through setFocus, which tells the
 * nodes and the listeners. Opening a scope clears the focus; an autofocus node, a request or
 * afterBuild then sets the first one, so afterBuild has to run once the scope's nodes are there.
 * Closing the top scope returns focus to its opener.
 */
#include "ui/core/focus_manager.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "ui/core/focus_node.h"
#include "ui/core/focus_scope_node.h"
#include "ui/core/render_box.h"

namespace ui {
namespace {

std::uint64_t newNodeId() {
  // Starts at 1 because add reads 0 as no id yet.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// The child indices from the root down to `box`: comparing two of them gives reading order.
std::vector<std::size_t> treePath(const RenderBox* box) {
  // The second child of the root's first child gets {0, 1}. Paths compare index by index, so its
  // parent, {0}, comes before it.
  std::vector<std::size_t> path;
  for (const RenderBox* parent = box->parent(); parent != nullptr;
       box = parent, parent = parent->parent()) {
    const auto& siblings = parent->children();
    path.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), box) -
                                            siblings.begin()));
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// A control that a layout leaves out (shown in another form, or no room for it) is not a stop.
bool shownOnScreen(const RenderBox& box) {
  // Checks each step up to the root, so a box inside a hidden ancestor is left out too.
  for (const RenderBox* child = &box; child->parent() != nullptr; child = child->parent()) {
    if (!child->parent()->showsChild(*child))
      return false;
  }
  return true;
}

}  // namespace

void FocusManager::add(FocusNode& node, Element& element, FocusScopeNode* scope) {
  if (node.manager_ != nullptr)
    node.manager_->remove(node);
  node.manager_ = this;
  node.element_ = &element;
  // A node whose scope has already closed is marked orphaned. With only a null scope_ it would
  // pass for a node outside all scopes and could take focus.
  node.scope_ = scope != nullptr && scope->open_ ? scope : nullptr;
  node.orphaned_ = scope != nullptr && !scope->open_;
  if (node.id_ == 0)
    node.id_ = newNodeId();
  nodes_.push_back(&node);
  FocusScopeNode* active = activeScope();
  // Autofocus counts only while the active scope still waits for its first focus. The first such
  // node ends the wait, so later ones change nothing.
  if (node.autofocus && !node.orphaned_ && node.scope_ == active && active != nullptr &&
      active->pending_) {
    active->pending_ = false;
    setFocus(&node);
  }
}

void FocusManager::remove(FocusNode& node) {
  if (node.manager_ != this)
    return;
  std::erase(nodes_, &node);
  // A scope opened from this node gives the focus back to where this node's scope came from.
  for (FocusScopeNode* scope : scopes_) {
    if (scope->opener_ == &node)
      scope->opener_ = node.scope_ != nullptr ? node.scope_->opener_ : nullptr;
  }
  node.manager_ = nullptr;
  node.element_ = nullptr;
  node.scope_ = nullptr;
  if (focused_ == &node) {
    // Not told: it is on its way out.
    setFocus(nullptr, false);
  }
}

void FocusManager::openScope(FocusScopeNode& scope) {
  if (scope.open_)
    return;
  scope.open_ = true;
  scope.pending_ = true;
  // Saved before setFocus(nullptr) below clears it.
  scope.opener_ = focused_;
  scopes_.push_back(&scope);
  pendingScope_ = true;
  setFocus(nullptr);
}

void FocusManager::closeScope(FocusScopeNode& scope) {
  const auto it = std::find(scopes_.begin(), scopes_.end(), &scope);
  if (it == scopes_.end())
    return;
  const bool wasTop = std::next(it) == scopes_.end();
  // Scopes opened from inside this one (a page opened by a dialog's button whose dialog closes
  // first) return to where this one came from.
  for (auto later = std::next(it); later != scopes_.end(); ++later) {
    FocusScopeNode* above = *later;
    if (above->opener_ == nullptr || above->opener_->scope_ == &scope)
      above->opener_ = scope.opener_;
  }
  scopes_.erase(it);
  scope.open_ = false;
  scope.pending_ = false;
  // These nodes stay registered until removed, but as orphans they can't take focus.
  for (FocusNode* node : nodes_) {
    if (node->scope_ == &scope) {
      node->scope_ = nullptr;
      node->orphaned_ = true;
    }
  }
  FocusNode* opener = std::exchange(scope.opener_, nullptr);
  // The scope is off the stack by now, so the opener is checked against the scope below it.
  // Closing a lower scope leaves the focus alone unless the focused node was just orphaned.
  if (wasTop) {
    setFocus(opener != nullptr && inActiveScope(*opener) ? opener : nullptr);
  } else if (focused_ != nullptr && focused_->orphaned_) {
    setFocus(nullptr);
  }
}

FocusScopeNode* FocusManager::activeScope() const {
  return scopes_.empty() ? nullptr : scopes_.back();
}

bool FocusManager::inActiveScope(const FocusNode& node) const {
  // With no scope open, activeScope is null and matches nodes without a scope. Orphans have a null
  // scope_ as well, hence the separate flag.
  return node.manager_ == this && !node.orphaned_ && node.scope_ == activeScope();
}

bool FocusManager::requestFocus(FocusNode& node) {
  if (!inActiveScope(node))
    return false;
  // Settles the scope's first focus, so neither a later autofocus node nor afterBuild takes it
  // away.
  if (FocusScopeNode* active = activeScope())
    active->pending_ = false;
  setFocus(&node);
  return true;
}

void FocusManager::clearFocus() {
  setFocus(nullptr);
}

void FocusManager::setFocus(FocusNode* node, bool tellOld) {
  if (node == focused_)
    return;
  // Changed before the callbacks run, so hasFocus already gives the new answer inside them.
  FocusNode* old = std::exchange(focused_, node);
  if (tellOld && old != nullptr && old->onChanged)
    old->onChanged();
  if (node != nullptr && node->onChanged)
    node->onChanged();
  listeners_.tell(focused_);
}

std::vector<FocusNode*> FocusManager::traversalOrder() const {
  std::vector<std::pair<std::vector<std::size_t>, FocusNode*>> placed;
  for (FocusNode* node : nodes_) {
    if (!inActiveScope(*node))
      continue;
    const RenderBox* box = node->renderBox();
    if (box != nullptr && shownOnScreen(*box))
      placed.emplace_back(treePath(box), node);
  }
  // Stable: nodes on one box (nested views without boxes of their own) keep the order they came.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<FocusNode*> order;
  order.reserve(placed.size());
  for (const auto& entry : placed)
    order.push_back(entry.second);
  return order;
}

bool FocusManager::step(int direction) {
  const std::vector<FocusNode*> order = traversalOrder();
  if (order.empty())
    return false;
  const auto at = std::find(order.begin(), order.end(), focused_);
  const auto count = static_cast<std::ptrdiff_t>(order.size());
  std::ptrdiff_t index = 0;
  // With no current stop, moving forward starts at the first and moving back at the last.
  if (at == order.end()) {
    index = direction > 0 ? 0 : count - 1;
  } else {
    // Adding count keeps the sum from going negative. With three stops, back from 0 gives (0 - 1 +
    // 3) % 3 = 2, and forward from 2 gives (2 + 1 + 3) % 3 = 0.
    index = ((at - order.begin()) + direction + count) % count;
  }
  return requestFocus(*order[static_cast<std::size_t>(index)]);
}

bool FocusManager::next() {
  return step(1);
}

bool FocusManager::previous() {
  return step(-1);
}

bool FocusManager::first() {
  const std::vector<FocusNode*> order = traversalOrder();
  return !order.empty() && requestFocus(*order.front());
}

bool FocusManager::last() {
  const std::vector<FocusNode*> order = traversalOrder();
  return !order.empty() && requestFocus(*order.back());
}

bool FocusManager::handleKey(const KeyEvent& event) {
  if (!event.down)
    return false;
  if (event.holdsCommand())
    return false;
  const bool shift = event.holds(KeyModifiers::shift);
  const FocusScopeNode* scope = activeScope();
  // Arrows, Home and End move the focus only in a scope that sets arrowKeys; elsewhere they are
  // reported as unused.
  const bool list = scope != nullptr && scope->arrowKeys;
  bool used = false;
  switch (event.key) {
    case Key::tab:
      used = shift ? previous() : next();
      // An open scope keeps Tab even with nothing to move to.
      used = used || scope != nullptr;
      break;
    case Key::enter:
    case Key::space:
      if (focused_ == nullptr || !focused_->onActivate || !inActiveScope(*focused_))
        return false;
      // A held key activates once.
      if (event.repeat)
        return true;
      setKeyboardMode(true);
      {
        // The call may take the node down; hold on to what it runs.
        const auto activate = focused_->onActivate;
        activate();
      }
      return true;
    case Key::down:
      used = list && next();
      break;
    case Key::up:
      used = list && previous();
      break;
    case Key::home:
      used = list && first();
      break;
    case Key::end:
      used = list && last();
      break;
    default:
      return false;
  }
  if (used)
    setKeyboardMode(true);
  return used;
}

void FocusManager::setKeyboardMode(bool on) {
  if (on == keyboardMode_)
    return;
  keyboardMode_ = on;
  // onChanged also runs when only the mode changed, so it doesn't prove that the focus moved.
  if (focused_ != nullptr && focused_->onChanged)
    focused_->onChanged();
}

void FocusManager::afterBuild() {
  if (!pendingScope_)
    return;
  pendingScope_ = false;
  FocusScopeNode* scope = activeScope();
  if (scope == nullptr || !scope->pending_)
    return;
  // Cleared even if first() finds no stop, so a scope still empty now gets no focus by itself
  // later.
  scope->pending_ = false;
  if (focused_ == nullptr || !inActiveScope(*focused_))
    first();
}

}  // namespace ui
