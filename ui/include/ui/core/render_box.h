#pragma once

#include <span>
#include <utility>
#include <vector>

#include "ui/core/box_constraints.h"
#include "ui/core/geometry.h"

namespace ui {

class HitTestResult;
class PaintContext;
class PointerRegionBox;
class Runner;
struct FlexData;
struct PositionData;

// A node of the render tree: takes constraints from its parent, picks a size within them,
// places its children and paints into the display list. Render boxes are owned by their
// elements and persist across rebuilds; a layout is redone only when constraints change or the
// box was marked.
class RenderBox {
 public:
  RenderBox() = default;
  virtual ~RenderBox() = default;
  RenderBox(const RenderBox&) = delete;
  RenderBox& operator=(const RenderBox&) = delete;

  void layout(const BoxConstraints& constraints);
  const BoxConstraints& constraints() const { return constraints_; }
  Size size() const { return size_; }
  bool needsLayout() const { return needsLayout_; }
  // The layout must be redone; asks for a frame.
  void markNeedsLayout();

  // Top-left corner inside the parent, set by the parent's layout.
  Offset offset() const { return offset_; }
  void setOffset(Offset offset) { offset_ = offset; }
  Offset globalOffset() const;
  Rect globalRect() const { return Rect::fromOffsetSize(globalOffset(), size_); }

  RenderBox* parent() const { return parent_; }
  const std::vector<RenderBox*>& children() const { return children_; }
  RenderBox* child() const { return children_.empty() ? nullptr : children_.front(); }
  // Replaces the children (owned elsewhere); relayouts when they differ.
  void setChildren(std::span<RenderBox* const> children);

  void attach(Runner& runner) { runner_ = &runner; }
  Runner* runner() const { return runner_; }

  virtual void paint(PaintContext& context, Offset origin);
  // `position` is relative to this box. Adds the boxes hit, deepest first.
  virtual bool hitTest(HitTestResult& result, Offset position);
  // The width this box would take with unlimited room.
  virtual float maxIntrinsicWidth();

  // What a parent may read about its child.
  virtual const FlexData* flexData() const { return nullptr; }
  virtual const PositionData* positionData() const { return nullptr; }
  virtual PointerRegionBox* asPointerRegion() { return nullptr; }

 protected:
  // Sets the size (within the constraints) and places the children.
  virtual void performLayout() = 0;
  virtual bool hitTestSelf(Offset /*position*/) { return false; }
  virtual bool hitTestChildren(HitTestResult& result, Offset position);
  void paintChildren(PaintContext& context, Offset origin);
  void setSize(Size size) { size_ = constraints_.constrain(size); }
  // Assigns and relayouts when the value differs.
  template <class T, class U>
  void setProperty(T& field, U&& value) {
    if (!(field == value)) {
      field = std::forward<U>(value);
      markNeedsLayout();
    }
  }

 private:
  Runner* runner_ = nullptr;
  RenderBox* parent_ = nullptr;
  std::vector<RenderBox*> children_;
  BoxConstraints constraints_;
  Size size_;
  Offset offset_;
  bool needsLayout_ = true;
};

// Takes its child's size; without a child, the smallest size allowed.
class RenderProxyBox : public RenderBox {
 public:
  float maxIntrinsicWidth() override;

 protected:
  void performLayout() override;
};

// The boxes under a pointer, deepest first.
class HitTestResult {
 public:
  void add(RenderBox& box) { path_.push_back(&box); }
  void clear() { path_.clear(); }
  const std::vector<RenderBox*>& path() const { return path_; }
  bool contains(const RenderBox* box) const;

 private:
  std::vector<RenderBox*> path_;
};

}  // namespace ui
