#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/app_abi.h"

namespace engine {

// One node of the app's semantics tree, copied out of the array it came in.
struct SemanticsNode {
  uint64_t id = 0;
  uint64_t parent = 0;  // 0 for the root
  uint32_t role = VL_ROLE_GROUP;
  uint32_t flags = 0;
  uint32_t actions = 0;
  VlRect rect{};
  std::string name;
  std::string value;

  bool has(uint32_t flag) const { return (flags & flag) != 0; }
  bool takes(uint32_t action) const { return (actions & action) != 0; }
};

// The semantics tree the app sent last, kept so that a node's parent, children and siblings are
// found by id. Children keep the order they came in, which is the reading order.
//
//   const SemanticsNode* button = tree.find(42);
//   for (auto* child = tree.firstChild(*tree.root()); child; child = tree.nextSibling(*child))
class SemanticsTree {
 public:
  SemanticsTree() = default;
  // Nullopt when `nodes` is not a tree: an id of 0 or seen twice, a first node with a parent,
  // another node without one or with a parent not seen before it, a name or value that is null
  // with a length. No nodes is the empty tree.
  static std::optional<SemanticsTree> build(std::span<const VlSemanticsNode> nodes);

  bool empty() const { return nodes_.empty(); }
  std::size_t size() const { return nodes_.size(); }
  // Depth-first, root first, as sent.
  const std::vector<SemanticsNode>& nodes() const { return nodes_; }

  const SemanticsNode* root() const { return nodes_.empty() ? nullptr : &nodes_.front(); }
  const SemanticsNode* find(uint64_t id) const;
  const SemanticsNode* parent(const SemanticsNode& node) const;
  const SemanticsNode* firstChild(const SemanticsNode& node) const;
  const SemanticsNode* lastChild(const SemanticsNode& node) const;
  const SemanticsNode* nextSibling(const SemanticsNode& node) const;
  const SemanticsNode* previousSibling(const SemanticsNode& node) const;
  // The ids of `node`'s children in reading order.
  std::vector<uint64_t> childIds(const SemanticsNode& node) const;
  // The node that has VL_SEM_FOCUSED (the first, should the app mark several); 0 for none.
  uint64_t focused() const;

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  struct Links {
    std::size_t parent = kNone;
    std::size_t firstChild = kNone;
    std::size_t lastChild = kNone;
    std::size_t next = kNone;
    std::size_t previous = kNone;
  };

  std::size_t indexOf(const SemanticsNode& node) const {
    return static_cast<std::size_t>(&node - nodes_.data());
  }
  const SemanticsNode* at(std::size_t index) const {
    return index == kNone ? nullptr : &nodes_[index];
  }

  std::vector<SemanticsNode> nodes_;
  std::vector<Links> links_;  // beside nodes_, index for index
  std::unordered_map<uint64_t, std::size_t> index_;
};

// What an assistive client must hear of when one tree replaces another. Ids are in the order of
// the tree they are found in.
struct SemanticsChanges {
  bool focusChanged = false;
  uint64_t focus = 0;                 // the focused node now, 0 for none
  std::vector<uint64_t> liveRegions;  // live nodes whose name or value changed
  std::vector<uint64_t> toggled;      // checkable nodes whose checked state changed
  std::vector<uint64_t> expanded;     // nodes whose expanded state changed
  std::vector<uint64_t> renamed;      // nodes whose name changed
  std::vector<uint64_t> added;        // in the new tree only
  std::vector<uint64_t> removed;      // in the old tree only
  // Nodes in both trees whose children are no longer the same, in the same order.
  std::vector<uint64_t> childrenChanged;

  bool structureChanged() const {
    return !added.empty() || !removed.empty() || !childrenChanged.empty();
  }
  bool any() const {
    return focusChanged || !liveRegions.empty() || !toggled.empty() || !expanded.empty() ||
           !renamed.empty() || structureChanged();
  }
  bool operator==(const SemanticsChanges&) const = default;
};

SemanticsChanges semanticsChanges(const SemanticsTree& before, const SemanticsTree& after);

// Told after each accepted tree; a platform bridge passes it on to assistive clients.
class SemanticsListener {
 public:
  virtual void semanticsUpdated(const SemanticsTree& tree, const SemanticsChanges& changes) = 0;

 protected:
  ~SemanticsListener() = default;
};

}  // namespace engine
