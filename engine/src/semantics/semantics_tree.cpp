/*
 * Checks and links a flat array of nodes into a tree in one pass, then compares two such trees.
 * Links are indices into the node vector, not pointers, so they stay valid when the tree is moved
 * or copied. Navigation works out a node's index from its address, so the node passed in must be
 * an element of the very tree that is asked. semanticsChanges crosses between the trees by id
 * through find() and otherwise asks each tree about its own nodes.
 */
#include "engine/src/semantics/semantics_tree.h"

#include <string_view>

namespace engine {
namespace {

// A length of 0 gives an empty string even when the pointer is null; nullopt makes build() refuse
// the whole array.
std::optional<std::string> copyText(const char* text, std::size_t length) {
  if (length == 0)
    return std::string();
  if (text == nullptr)
    return std::nullopt;
  return std::string(text, length);
}

}  // namespace

std::optional<SemanticsTree> SemanticsTree::build(std::span<const VlSemanticsNode> nodes) {
  SemanticsTree tree;
  tree.nodes_.reserve(nodes.size());
  tree.links_.reserve(nodes.size());
  tree.index_.reserve(nodes.size());
  for (const VlSemanticsNode& in : nodes) {
    const bool first = tree.nodes_.empty();
    // The last test demands parent 0 of the first node and of no other: for a third node with
    // parent 0, first is false and the right side true, so the array is refused.
    if (in.id == 0 || tree.index_.contains(in.id) || (first != (in.parent == 0)))
      return std::nullopt;
    Links links;
    if (!first) {
      // A node enters index_ only at the end of its turn, so a parent must come earlier in the
      // array. This rules out cycles and a node that is its own parent.
      const auto parent = tree.index_.find(in.parent);
      if (parent == tree.index_.end())
        return std::nullopt;
      links.parent = parent->second;
    }
    std::optional<std::string> name = copyText(in.name, in.nameLength);
    std::optional<std::string> value = copyText(in.value, in.valueLength);
    if (!name || !value)
      return std::nullopt;

    const std::size_t index = tree.nodes_.size();
    tree.nodes_.push_back(SemanticsNode{in.id, in.parent, in.role, in.flags, in.actions, in.rect,
                                        std::move(*name), std::move(*value)});
    // Appends to the parent's child list. For a root at index 0 with a child at 1, adding index 2
    // sets next of 1 to 2, previous of 2 to 1 and the root's lastChild to 2.
    if (links.parent != kNone) {
      Links& parent = tree.links_[links.parent];
      if (parent.lastChild == kNone) {
        parent.firstChild = index;
      } else {
        tree.links_[parent.lastChild].next = index;
        links.previous = parent.lastChild;
      }
      parent.lastChild = index;
    }
    // Pushed only now, once previous is set, and at the same index as its node.
    tree.links_.push_back(links);
    tree.index_.emplace(in.id, index);
  }
  return tree;
}

const SemanticsNode* SemanticsTree::find(uint64_t id) const {
  const auto found = index_.find(id);
  return found == index_.end() ? nullptr : &nodes_[found->second];
}

const SemanticsNode* SemanticsTree::parent(const SemanticsNode& node) const {
  return at(links_[indexOf(node)].parent);
}

const SemanticsNode* SemanticsTree::firstChild(const SemanticsNode& node) const {
  return at(links_[indexOf(node)].firstChild);
}

const SemanticsNode* SemanticsTree::lastChild(const SemanticsNode& node) const {
  return at(links_[indexOf(node)].lastChild);
}

const SemanticsNode* SemanticsTree::nextSibling(const SemanticsNode& node) const {
  return at(links_[indexOf(node)].next);
}

const SemanticsNode* SemanticsTree::previousSibling(const SemanticsNode& node) const {
  return at(links_[indexOf(node)].previous);
}

std::vector<uint64_t> SemanticsTree::childIds(const SemanticsNode& node) const {
  std::vector<uint64_t> ids;
  for (const SemanticsNode* child = firstChild(node); child != nullptr; child = nextSibling(*child))
    ids.push_back(child->id);
  return ids;
}

uint64_t SemanticsTree::focused() const {
  for (const SemanticsNode& node : nodes_) {
    if (node.has(VL_SEM_FOCUSED))
      return node.id;
  }
  return 0;
}

// An added node appears in no other list, while a node in both trees may appear in several. A node
// moved to another parent is neither added nor removed; it shows in childrenChanged of its old and
// new parents, where those are in both trees.
SemanticsChanges semanticsChanges(const SemanticsTree& before, const SemanticsTree& after) {
  SemanticsChanges changes;
  changes.focus = after.focused();
  changes.focusChanged = changes.focus != before.focused();
  for (const SemanticsNode& node : after.nodes()) {
    const SemanticsNode* old = before.find(node.id);
    if (old == nullptr) {
      changes.added.push_back(node.id);
      continue;
    }
    const bool textChanged = node.name != old->name || node.value != old->value;
    if (node.has(VL_SEM_LIVE_POLITE) && textChanged)
      changes.liveRegions.push_back(node.id);
    // The new tree's flag decides, so a node that is no longer checkable is not reported.
    if (node.has(VL_SEM_CHECKABLE) && node.has(VL_SEM_CHECKED) != old->has(VL_SEM_CHECKED))
      changes.toggled.push_back(node.id);
    if (node.has(VL_SEM_EXPANDED) != old->has(VL_SEM_EXPANDED))
      changes.expanded.push_back(node.id);
    if (node.name != old->name)
      changes.renamed.push_back(node.id);
    // Order counts: children 2, 3 becoming 3, 2 is a change.
    if (after.childIds(node) != before.childIds(*old))
      changes.childrenChanged.push_back(node.id);
  }
  for (const SemanticsNode& node : before.nodes()) {
    if (after.find(node.id) == nullptr)
      changes.removed.push_back(node.id);
  }
  return changes;
}

}  // namespace engine
