#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "ui/core/box_constraints.h"
#include "ui/core/engine_binding.h"
#include "ui/core/geometry.h"

namespace ui {

class HitTestResult;
class PaintContext;
class PointerRegionBox;
class RenderBox;
class Runner;
class SemanticsBox;
struct FlexData;
struct LayerRecord;
struct PositionData;

// A node of the render tree: takes constraints from its parent, picks a size within them,
// places its children and paints into the display list. Render boxes are owned by their
// elements and persist across rebuilds; a layout is redone only when constraints change or the
// box was marked.
//
// A repaint boundary paints into a layer of its own, which is recorded again only when
// something inside it was marked; otherwise its parent just draws the layer the engine kept. A
// box laid out with tight constraints cannot change size, so a layout marked inside it stops
// there (a relayout boundary) and the runner lays it out on its own.
class RenderBox {
 public:
  RenderBox();
  virtual ~RenderBox();
  RenderBox(const RenderBox&) = delete;
  RenderBox& operator=(const RenderBox&) = delete;

  void layout(const BoxConstraints& constraints);
  const BoxConstraints& constraints() const { return constraints_; }
  Size size() const { return size_; }
  bool needsLayout() const { return needsLayout_; }
  // The layout must be redone; asks for a frame.
  void markNeedsLayout();
  // The box looks different at the same layout: its repaint boundary records again.
  void markNeedsPaint();
  // Whether the box paints into a layer of its own. The root box always does.
  virtual bool isRepaintBoundary() const { return false; }
  bool needsPaint() const { return needsPaint_; }
  // A repaint boundary's layer, or null before it is first painted.
  const LayerRecord* layerRecord() const { return layer_.get(); }

  // Top-left corner inside the parent, set by the parent's layout.
  Offset offset() const { return offset_; }
  void setOffset(Offset offset);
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
  virtual SemanticsBox* asSemantics() { return nullptr; }
  // Whether what the children show is cut at this box's bounds (read for the semantics tree).
  virtual bool clipsChildren() const { return false; }
  // Whether `child` is painted, hit and read out; a layout may leave out a child it has no room
  // for. The child is still laid out, so its place can come back without a rebuild.
  virtual bool showsChild(const RenderBox& /*child*/) const { return true; }

  // The bookkeeping the runner and its layer compositor keep in each box between frames: whether
  // the box waits in their lists of relayout roots and marked boundaries, and a boundary's layer.
  bool inRelayoutList() const { return inRelayoutList_; }
  void setInRelayoutList(bool listed) { inRelayoutList_ = listed; }
  bool inPaintList() const { return inPaintList_; }
  void setInPaintList(bool listed) { inPaintList_ = listed; }
  // Made on first use.
  LayerRecord& layer();
  // As a recording starts: a mark made while it paints asks for another one.
  void clearNeedsPaint() { needsPaint_ = false; }

 protected:
  // Sets the size (within the constraints) and places the children.
  virtual void performLayout() = 0;
  virtual bool hitTestSelf(Offset /*position*/) { return false; }
  virtual bool hitTestChildren(HitTestResult& result, Offset position);
  // Whether performLayout reads its children's intrinsic sizes: then nothing below it may stop
  // a layout mark, as any change below can change what it read.
  virtual bool layoutReadsChildIntrinsics() const { return false; }
  void paintChildren(PaintContext& context, Offset origin);
  // Paints one child at `origin`, or just draws its layer when it is a clean boundary.
  void paintChild(PaintContext& context, RenderBox& child, Offset origin);
  void setSize(Size size) { size_ = constraints_.constrain(size); }
  // For what the parent reads of this box (its flex or position data): the parent lays out.
  void markParentNeedsLayout();
  // Assigns and repaints when the value differs: for what only changes the looks.
  template <class T, class U>
  void setPaintProperty(T& field, U&& value) {
    if (!(field == value)) {
      field = std::forward<U>(value);
      markNeedsPaint();
    }
  }

 private:
  void markNeedsLayoutFromChild();

  Runner* runner_ = nullptr;
  RenderBox* parent_ = nullptr;
  std::vector<RenderBox*> children_;
  BoxConstraints constraints_;
  Size size_;
  Offset offset_;
  std::unique_ptr<LayerRecord> layer_;
  bool needsLayout_ = true;
  // Marked by its own change, not only on the way up from a child's.
  bool layoutChanged_ = true;
  bool relayoutBoundary_ = false;
  // Some box above reads intrinsic sizes, so this one is never a relayout boundary.
  bool underIntrinsics_ = false;
  bool needsPaint_ = true;
  bool inRelayoutList_ = false;
  bool inPaintList_ = false;
};

// Takes its child's size; without a child, the smallest size allowed.
class RenderProxyBox : public RenderBox {
 public:
  float maxIntrinsicWidth() override;

 protected:
  void performLayout() override;
};

// A render box configured by one value, its `Properties` (a plain struct with `operator==`):
// the box is made from it and is handed each rebuild's value (see BoxView in render_view.h).
// A value that differs redoes the layout unless the box overrides propertiesChanged, e.g. to
// only repaint when the properties change nothing but the looks.
template <class P, class Base = RenderBox>
class ConfiguredBox : public Base {
 public:
  using Properties = P;

  explicit ConfiguredBox(Properties properties) : properties_(std::move(properties)) {}
  const Properties& properties() const { return properties_; }
  // Always takes the new value (so that fields left out of `==`, such as callbacks, follow it);
  // reports it only when it differs.
  void setProperties(Properties properties) {
    Properties old = std::exchange(properties_, std::move(properties));
    if (!(old == properties_))
      propertiesChanged(old);
  }

 protected:
  virtual void propertiesChanged(const Properties& /*old*/) { this->markNeedsLayout(); }

 private:
  Properties properties_;
};

// Orders `boxes` parents first; the order among boxes of one depth is left open (a stable sort
// would allocate at every frame).
void sortParentsFirst(std::vector<RenderBox*>& boxes);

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
