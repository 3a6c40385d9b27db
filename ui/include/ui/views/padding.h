#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

class RenderPadding : public RenderBox {
 public:
  explicit RenderPadding(Insets insets) : insets_(insets) {}
  void setInsets(Insets insets) { setProperty(insets_, insets); }
  float maxIntrinsicWidth() override;

 protected:
  void performLayout() override;

 private:
  Insets insets_;
};

// Empty space around its child.
class Padding : public SingleChildRenderView {
 public:
  Padding(Insets insets, AnyView child)
      : SingleChildRenderView(std::move(child)), insets_(insets) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override;
  void updateRenderBox(BuildContext& context, RenderBox& box) const override;

 private:
  Insets insets_;
};

}  // namespace ui
