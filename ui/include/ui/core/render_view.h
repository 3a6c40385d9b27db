#pragma once

#include <memory>
#include <span>
#include <vector>

#include "ui/core/element.h"
#include "ui/core/render_box.h"
#include "ui/core/view.h"

namespace ui {

// A view that puts a render box on screen. Its element creates the box once and updates it from
// each new description.
class RenderView : public View {
 public:
  std::unique_ptr<Element> createElement() const override;

  virtual std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const = 0;
  virtual void updateRenderBox(BuildContext& context, RenderBox& box) const = 0;
  // The views whose render boxes become the box's children, in order.
  virtual std::span<const AnyView> childViews() const { return {}; }
};

// A render view with at most one child.
class SingleChildRenderView : public RenderView {
 public:
  const AnyView& child() const { return child_; }
  std::span<const AnyView> childViews() const override {
    return child_ ? std::span<const AnyView>(&child_, 1) : std::span<const AnyView>();
  }

 protected:
  explicit SingleChildRenderView(AnyView child) : child_(std::move(child)) {}

 private:
  AnyView child_;
};

// A render view with a list of children.
class MultiChildRenderView : public RenderView {
 public:
  const ViewList& children() const { return children_; }
  std::span<const AnyView> childViews() const override { return children_; }

 protected:
  explicit MultiChildRenderView(ViewList children) : children_(std::move(children)) {}

 private:
  ViewList children_;
};

class RenderElement : public Element {
 public:
  RenderBox* renderBox() const override { return box_.get(); }

 protected:
  void didMount() override;
  void performRebuild() override;
  void unmountChildren() override;
  void childRenderBoxChanged() override;

  // Matches `views` to the current children (by key, else by position and kind) and hands the
  // resulting render boxes to this element's box.
  void updateChildren(std::span<const AnyView> views);
  const RenderView& renderView() const { return static_cast<const RenderView&>(view()); }

 private:
  void syncRenderChildren();

  // Declared first so the children, and their boxes, go before the box that lists them.
  std::unique_ptr<RenderBox> box_;
  std::vector<std::unique_ptr<Element>> children_;
  std::vector<std::unique_ptr<Element>> previous_;
  std::vector<RenderBox*> renderChildren_;
  bool updatingChildren_ = false;
};

}  // namespace ui
