#include "ui/core/render_view.h"

namespace ui {

std::unique_ptr<Element> RenderView::createElement() const {
  return std::make_unique<RenderElement>();
}

void RenderElement::didMount() {
  box_ = renderView().createRenderBox(*this);
  box_->attach(runner());
}

void RenderElement::performRebuild() {
  renderView().updateRenderBox(*this, *box_);
  updateChildren(renderView().childViews());
}

void RenderElement::unmountChildren() {
  for (auto& child : children_)
    child->unmount();
}

void RenderElement::childRenderBoxChanged() {
  if (!updatingChildren_)
    syncRenderChildren();
}

void RenderElement::updateChildren(std::span<const AnyView> views) {
  updatingChildren_ = true;
  previous_.swap(children_);
  children_.clear();
  std::size_t cursor = 0;  // the next unkeyed old child, for matching by position
  for (const AnyView& view : views) {
    if (!view)
      continue;
    std::unique_ptr<Element> match;
    if (!view->key().empty()) {
      for (auto& old : previous_) {
        if (old && View::canUpdate(old->view(), *view)) {
          match = std::move(old);
          break;
        }
      }
    } else {
      while (cursor < previous_.size() &&
             (!previous_[cursor] || !previous_[cursor]->view().key().empty()))
        ++cursor;
      if (cursor < previous_.size()) {
        if (View::canUpdate(previous_[cursor]->view(), *view))
          match = std::move(previous_[cursor]);
        ++cursor;
      }
    }
    children_.push_back(updateChild(std::move(match), view));
  }
  for (auto& old : previous_) {
    if (old)
      retire(std::move(old));
  }
  previous_.clear();
  updatingChildren_ = false;
  syncRenderChildren();
}

void RenderElement::syncRenderChildren() {
  renderChildren_.clear();
  for (const auto& child : children_) {
    if (RenderBox* box = child->renderBox())
      renderChildren_.push_back(box);
  }
  box_->setChildren(renderChildren_);
}

}  // namespace ui
