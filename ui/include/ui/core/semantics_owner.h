#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/core/engine_binding.h"
#include "ui/core/geometry.h"
#include "ui/core/semantics_properties.h"

namespace ui {

class RenderBox;
class Runner;

// One node of the tree as the engine receives it, its texts owned: what the owner compares frame
// to frame, and what a test engine keeps of what it was sent.
struct SemanticsRecord {
  std::uint64_t id = 0;
  std::uint64_t parent = 0;
  SemanticsRole role = SemanticsRole::group;
  std::uint32_t flags = 0;  // the engine's flag and action bits
  std::uint32_t actions = 0;
  Rect rect;
  std::string name;
  std::string value;
  bool operator==(const SemanticsRecord&) const = default;
};

// Keeps the engine's copy of the semantics tree up to date. While a reader listens (the engine
// enabled semantics), it walks the render tree after every frame, builds the nodes of the
// SemanticsBoxes in it (depth first, under one root node for the window; rects in window
// coordinates, cut to the clips above them) and sends them only when they differ from what it
// sent last. While disabled it does nothing at all, so frames pay nothing for it.
//
// Focus is not kept here. A focus system tells which render box has the keyboard focus through
// setFocusedBox; the nearest node at or above that box is sent as the focused one. When focus
// moves it schedules a frame, as any other change does.
class SemanticsOwner {
 public:
  // Returns the box that holds the keyboard focus, or null.
  using FocusedBox = std::function<const RenderBox*()>;

  SemanticsOwner(Runner& runner, const EngineServices& services);
  SemanticsOwner(const SemanticsOwner&) = delete;
  SemanticsOwner& operator=(const SemanticsOwner&) = delete;

  // Enabling schedules a frame, which sends the first tree; nothing is sent from inside this
  // call. Disabling drops what was kept.
  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }

  // After a frame's layout and paint; returns at once while disabled.
  void update();

  // Runs the handler of `action` on the node `id` of the current tree; an unknown node or an
  // action the node does not take is ignored (false).
  bool performAction(std::uint64_t id, std::uint32_t action);

  void setFocusedBox(FocusedBox focusedBox) { focusedBox_ = std::move(focusedBox); }

  // Moves the keyboard focus to a control at or below `box`; false when it holds none. With
  // one set, every focusable node takes the focus action.
  using FocusRequest = std::function<bool(const RenderBox& box)>;
  void setFocusRequest(FocusRequest request) { focusRequest_ = std::move(request); }

  // The window's node, the parent of the top-level ones.
  std::uint64_t rootId() const { return rootId_; }
  // How many times the tree was walked.
  std::uint64_t walks() const { return walks_; }

 private:
  using Node = SemanticsRecord;

  void walk(RenderBox& box, Offset origin, Rect clip, std::uint64_t parent);
  Node& addNode();
  bool changed() const;
  void send();

  Runner& runner_;
  const EngineServices& services_;
  std::uint64_t rootId_;
  bool enabled_ = false;
  bool sentSinceEnabled_ = false;
  std::uint64_t walks_ = 0;
  std::uint64_t focusedId_ = 0;
  FocusedBox focusedBox_;
  FocusRequest focusRequest_;
  // Both lists keep their nodes' storage between frames: `count` says how many are in use.
  std::vector<Node> nodes_;
  std::size_t count_ = 0;
  std::vector<Node> sent_;
  std::size_t sentCount_ = 0;
  std::vector<SemanticsNode> out_;
};

}  // namespace ui
