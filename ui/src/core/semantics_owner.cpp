/*
 * Mirrors the semantics boxes of the render tree to the engine as a flat list of nodes, parents
 * before children. While enabled, update walks the tree, compares the result with the list last
 * sent and sends the whole list if anything differs. The two lists swap places at a send, so the
 * counts, not the container sizes, say how many entries are in use. In the other direction,
 * performAction finds a box by its id and runs the action on it.
 */
#include "ui/core/semantics_owner.h"

#include <algorithm>
#include <utility>

#include "ui/core/render_box.h"
#include "ui/core/runner.h"
#include "ui/core/semantics_box.h"

namespace ui {
namespace {

Rect intersect(const Rect& a, const Rect& b) {
  const float left = std::max(a.left(), b.left());
  const float top = std::max(a.top(), b.top());
  const float right = std::min(a.right(), b.right());
  const float bottom = std::min(a.bottom(), b.bottom());
  // Rects that do not meet get a zero size, not a negative one: spans 0 to 10 and 20 to 30 give
  // left 20, right 10 and width 0.
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

VlRect toVl(const Rect& r) {
  return {r.x, r.y, r.width, r.height};
}

SemanticsBox* findNode(RenderBox& box, std::uint64_t id) {
  if (SemanticsBox* node = box.asSemantics(); node != nullptr && node->semanticsId() == id)
    return node;
  for (RenderBox* child : box.children()) {
    if (SemanticsBox* found = findNode(*child, id))
      return found;
  }
  return nullptr;
}

}  // namespace

// The root node has no box behind it, so it takes an id from the counter the boxes use and cannot
// clash with them.
SemanticsOwner::SemanticsOwner(Runner& runner, const EngineServices& services)
    : runner_(runner), services_(services), rootId_(newSemanticsId()) {}

void SemanticsOwner::setEnabled(bool enabled) {
  if (enabled == enabled_)
    return;
  enabled_ = enabled;
  // Makes the first update after enabling send its list without comparing.
  sentSinceEnabled_ = false;
  if (enabled) {
    runner_.scheduleFrame();
    return;
  }
  nodes_ = {};
  sent_ = {};
  out_ = {};
  count_ = 0;
  sentCount_ = 0;
}

// The slot may still hold a node from an earlier walk, so the caller sets each field. The
// reference is for use before the next addNode, which may move the nodes.
SemanticsOwner::Node& SemanticsOwner::addNode() {
  if (count_ == nodes_.size())
    nodes_.emplace_back();
  return nodes_[count_++];
}

void SemanticsOwner::update() {
  if (!enabled_)
    return;
  ++walks_;
  focusedId_ = 0;
  if (focusedBox_) {
    // The focus may sit on a box inside a control, so the nearest semantics box at or above it
    // counts as focused.
    for (const RenderBox* box = focusedBox_(); box != nullptr; box = box->parent()) {
      // Only asked whether it is a node; nothing about the box changes.
      if (const SemanticsBox* node = const_cast<RenderBox*>(box)->asSemantics()) {
        focusedId_ = node->semanticsId();
        break;
      }
    }
  }
  count_ = 0;
  const Size window = runner_.media().size;
  const Rect all{0, 0, window.width, window.height};
  Node& root = addNode();
  root.id = rootId_;
  root.parent = 0;
  root.role = SemanticsRole::group;
  root.flags = 0;
  root.actions = 0;
  root.rect = all;
  root.name.clear();
  root.value.clear();
  if (RenderBox* box = runner_.rootRenderBox())
    walk(*box, box->offset(), all, rootId_);
  if (sentSinceEnabled_ && !changed())
    return;
  // The nodes just built become the sent ones; the old ones' storage is reused next frame.
  std::swap(nodes_, sent_);
  sentCount_ = count_;
  sentSinceEnabled_ = true;
  send();
}

// The origin is the box's place in the window, the clip is what its ancestors leave visible, and
// parent is the id of the nearest node above. A box without semantics adds no node and passes
// parent on unchanged.
void SemanticsOwner::walk(RenderBox& box, Offset origin, Rect clip, std::uint64_t parent) {
  const Rect bounds = Rect::fromOffsetSize(origin, box.size());
  if (const SemanticsBox* node = box.asSemantics()) {
    const SemanticsProperties& p = node->properties();
    const Rect shown = intersect(bounds, clip);
    const bool offscreen = shown.width <= 0 || shown.height <= 0;
    Node& n = addNode();
    n.id = node->semanticsId();
    n.parent = parent;
    n.role = p.role;
    n.flags = p.flags();
    if (offscreen)
      n.flags |= VL_SEM_OFFSCREEN;
    if (n.id == focusedId_)
      n.flags |= VL_SEM_FOCUSED;
    n.actions = node->semanticsActions();
    if (p.focusable && focusRequest_)
      n.actions |= VL_ACTION_FOCUS;
    // A node out of view keeps where it is, so a client can tell which way to scroll to it.
    n.rect = offscreen ? bounds : shown;
    n.name.assign(p.name);
    n.value.assign(p.value);
    parent = n.id;
  }
  // Narrowed only after the node is recorded: clipping applies to the children, not to the box
  // itself.
  if (box.clipsChildren())
    clip = intersect(clip, bounds);
  for (RenderBox* child : box.children()) {
    if (box.showsChild(*child))
      walk(*child, origin + child->offset(), clip, parent);
  }
}

bool SemanticsOwner::changed() const {
  if (count_ != sentCount_)
    return true;
  // Entries past the count are left from longer walks and take no part.
  return !std::equal(nodes_.begin(), nodes_.begin() + static_cast<std::ptrdiff_t>(count_),
                     sent_.begin());
}

void SemanticsOwner::send() {
  if (services_.updateSemantics == nullptr)
    return;
  out_.resize(sentCount_);
  for (std::size_t i = 0; i < sentCount_; ++i) {
    const Node& n = sent_[i];
    // Names and values are passed as pointers into sent_, so its strings must hold still while the
    // engine reads them.
    out_[i] = SemanticsNode{n.id,           n.parent,      toEngine(n.role), n.flags,
                            n.actions,      toVl(n.rect),  n.name.data(),    n.name.size(),
                            n.value.data(), n.value.size()};
  }
  services_.updateSemantics(services_.engine, out_.data(), out_.size());
}

bool SemanticsOwner::performAction(std::uint64_t id, std::uint32_t action) {
  RenderBox* root = runner_.rootRenderBox();
  // Zero is what the root node has as its parent, so it names no node. The root's own id matches
  // no box, and actions on it fail below.
  if (root == nullptr || id == 0)
    return false;
  // Looked up afresh: a node the last tree named may be gone by now.
  SemanticsBox* node = findNode(*root, id);
  if (node == nullptr)
    return false;
  // A focusable control takes the focus through the focus system.
  if (action == VL_ACTION_FOCUS)
    return node->properties().focusable && focusRequest_ && focusRequest_(*node);
  if ((node->semanticsActions() & action) == 0)
    return false;
  return node->performAction(action);
}

}  // namespace ui
