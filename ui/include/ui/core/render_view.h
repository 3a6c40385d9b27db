#pragma once

// Views that put a render box on screen. A component is declared once, as its box: the box's
// properties, layout and paint. The generic views below create the box from those properties
// and hand it each rebuild's value, so a view is just a constructor:
//
//   class RenderPadding : public ConfiguredBox<Insets> {   // Properties = Insets
//    public:
//     using ConfiguredBox::ConfiguredBox;
//    protected:
//     void performLayout() override;                      // reads properties()
//   };
//
//   class Padding : public BoxView<RenderPadding, SingleChildRenderView> {
//    public:
//     Padding(Insets insets, AnyView child) : BoxView(insets, std::move(child)) {}
//   };
//
// New properties relayout the box; one whose properties only change its looks overrides
// `propertiesChanged` to repaint instead. Properties that depend on the context (theme, locale,
// what lies above) come from a ContextBoxView, which computes them in `properties(context)` at
// each rebuild. A box with nothing to configure takes a PlainBoxView.

#include <memory>
#include <span>
#include <utility>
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
  // Nothing to update by default: a box with properties is kept up to date by ContextBoxView.
  virtual void updateRenderBox(BuildContext& /*context*/, RenderBox& /*box*/) const {}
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

// Makes a `Box` from the properties it computes in its context, and hands the box each
// rebuild's properties (the box decides what a change means). `Base` is RenderView,
// SingleChildRenderView or MultiChildRenderView.
template <class Box, class Base = RenderView>
class ContextBoxView : public Base {
 public:
  using Properties = typename Box::Properties;

  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override {
    return std::make_unique<Box>(properties(context));
  }
  void updateRenderBox(BuildContext& context, RenderBox& box) const override {
    static_cast<Box&>(box).setProperties(properties(context));
  }

 protected:
  using Base::Base;
  virtual Properties properties(BuildContext& context) const = 0;
};

// A ContextBoxView whose properties are given whole when the view is made.
template <class Box, class Base = RenderView>
class BoxView : public ContextBoxView<Box, Base> {
 public:
  using Properties = typename Box::Properties;

  // `children`: nothing, an AnyView or a ViewList, as `Base` takes.
  template <class... Children>
  explicit BoxView(Properties value, Children&&... children)
      : ContextBoxView<Box, Base>(std::forward<Children>(children)...), value_(std::move(value)) {}

 protected:
  Properties properties(BuildContext& /*context*/) const override { return value_; }

 private:
  Properties value_;
};

// A view of a box that has nothing to configure.
template <class Box, class Base = SingleChildRenderView>
class PlainBoxView : public Base {
 public:
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& /*context*/) const override {
    return std::make_unique<Box>();
  }

 protected:
  using Base::Base;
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
