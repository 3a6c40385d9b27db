#include "ui/core/render_box.h"

#include <algorithm>

#include "ui/core/paint_context.h"
#include "ui/core/runner.h"

namespace ui {

void RenderBox::layout(const BoxConstraints& constraints) {
  if (!needsLayout_ && constraints == constraints_)
    return;
  constraints_ = constraints;
  performLayout();
  // Cleared only now: marks made by the layout itself stop here instead of climbing further.
  needsLayout_ = false;
}

void RenderBox::markNeedsLayout() {
  if (needsLayout_)
    return;
  needsLayout_ = true;
  if (parent_ != nullptr) {
    parent_->markNeedsLayout();
  } else if (runner_ != nullptr) {
    runner_->scheduleFrame();
  }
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
  for (RenderBox* child : children_)
    child->paint(context, origin + child->offset());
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
    if ((*it)->hitTest(result, position - (*it)->offset()))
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

bool HitTestResult::contains(const RenderBox* box) const {
  return std::find(path_.begin(), path_.end(), box) != path_.end();
}

}  // namespace ui
