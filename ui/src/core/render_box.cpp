#include "ui/core/render_box.h"

#include <algorithm>

#include "ui/core/layer_compositor.h"
#include "ui/core/paint_context.h"
#include "ui/core/runner.h"

namespace ui {

// Here, where the layer is a complete type.
RenderBox::RenderBox() = default;

RenderBox::~RenderBox() {
  if (runner_ != nullptr && (inRelayoutList_ || inPaintList_))
    runner_->forget(*this);
}

LayerRecord& RenderBox::layer() {
  if (!layer_)
    layer_ = std::make_unique<LayerRecord>();
  return *layer_;
}

void RenderBox::layout(const BoxConstraints& constraints) {
  underIntrinsics_ =
      parent_ != nullptr && (parent_->underIntrinsics_ || parent_->layoutReadsChildIntrinsics());
  relayoutBoundary_ = parent_ == nullptr || (constraints.isTight() && !underIntrinsics_);
  const bool constraintsChanged = !(constraints == constraints_);
  if (!needsLayout_ && !constraintsChanged)
    return;
  const Size before = size_;
  constraints_ = constraints;
  performLayout();
  const bool changed = layoutChanged_;
  // Cleared only now: marks made by the layout itself stop here instead of climbing further.
  needsLayout_ = false;
  layoutChanged_ = false;
  // Painting depends on the box's own properties (a change of which marked it), its size and
  // where its children are (setOffset marks those); a box whose paint depends on more of its
  // layout (a paragraph's new handle) marks itself. So new constraints alone repaint nothing.
  if (changed)
    markNeedsPaint();
  if (!(size_ == before)) {
    markNeedsPaint();
    if (parent_ != nullptr)
      parent_->markNeedsPaint();
  }
}

void RenderBox::markNeedsLayout() {
  layoutChanged_ = true;
  markNeedsLayoutFromChild();
}

void RenderBox::markNeedsLayoutFromChild() {
  if (needsLayout_)
    return;
  needsLayout_ = true;
  if (parent_ != nullptr && !relayoutBoundary_) {
    parent_->markNeedsLayoutFromChild();
  } else if (runner_ != nullptr) {
    runner_->addRelayoutRoot(*this);
  }
}

void RenderBox::markParentNeedsLayout() {
  markNeedsLayout();
  if (parent_ != nullptr)
    parent_->markNeedsLayout();
}

void RenderBox::markNeedsPaint() {
  RenderBox* boundary = this;
  while (!boundary->isRepaintBoundary() && boundary->parent_ != nullptr)
    boundary = boundary->parent_;
  if (boundary->needsPaint_)
    return;
  boundary->needsPaint_ = true;
  if (boundary->runner_ != nullptr)
    boundary->runner_->addDirtyBoundary(*boundary);
}

void RenderBox::setOffset(Offset offset) {
  if (offset == offset_)
    return;
  offset_ = offset;
  // The parent's layer holds where this box is drawn.
  if (parent_ != nullptr)
    parent_->markNeedsPaint();
}

Offset RenderBox::globalOffset() const {
  Offset result;
  for (const RenderBox* box = this; box != nullptr; box = box->parent_)
    result = result + box->offset_;
  return result;
}

void RenderBox::setChildren(std::span<RenderBox* const> children) {
  const bool same =
      std::equal(children.begin(), children.end(), children_.begin(), children_.end());
  if (same)
    return;
  children_.assign(children.begin(), children.end());
  for (RenderBox* child : children_)
    child->parent_ = this;
  needsLayout_ = false;  // makes the mark below climb even for a box not laid out yet
  markNeedsLayout();
}

void RenderBox::paint(PaintContext& context, Offset origin) {
  paintChildren(context, origin);
}

void RenderBox::paintChildren(PaintContext& context, Offset origin) {
  for (RenderBox* child : children_) {
    if (showsChild(*child))
      paintChild(context, *child, origin + child->offset());
  }
}

void RenderBox::paintChild(PaintContext& context, RenderBox& child, Offset origin) {
  if (child.isRepaintBoundary() && runner_ != nullptr && runner_->compositor().painting()) {
    runner_->compositor().compositeChild(child, context, origin);
  } else {
    child.paint(context, origin);
  }
}

bool RenderBox::hitTest(HitTestResult& result, Offset position) {
  if (position.x < 0 || position.y < 0 || position.x >= size_.width || position.y >= size_.height)
    return false;
  if (hitTestChildren(result, position) || hitTestSelf(position)) {
    result.add(*this);
    return true;
  }
  return false;
}

bool RenderBox::hitTestChildren(HitTestResult& result, Offset position) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (showsChild(**it) && (*it)->hitTest(result, position - (*it)->offset()))
      return true;
  }
  return false;
}

float RenderBox::maxIntrinsicWidth() {
  float widest = 0;
  for (RenderBox* child : children_)
    widest = std::max(widest, child->maxIntrinsicWidth());
  return widest;
}

float RenderProxyBox::maxIntrinsicWidth() {
  return child() != nullptr ? child()->maxIntrinsicWidth() : 0;
}

void RenderProxyBox::performLayout() {
  RenderBox* c = child();
  if (c == nullptr) {
    setSize(constraints().smallest());
    return;
  }
  c->layout(constraints());
  c->setOffset({});
  setSize(c->size());
}

namespace {

int depthOf(const RenderBox* box) {
  int depth = 0;
  for (; box->parent() != nullptr; box = box->parent())
    ++depth;
  return depth;
}

}  // namespace

void sortParentsFirst(std::vector<RenderBox*>& boxes) {
  if (boxes.size() < 2)
    return;
  std::sort(boxes.begin(), boxes.end(),
            [](const RenderBox* a, const RenderBox* b) { return depthOf(a) < depthOf(b); });
}

bool HitTestResult::contains(const RenderBox* box) const {
  return std::find(path_.begin(), path_.end(), box) != path_.end();
}

}  // namespace ui
