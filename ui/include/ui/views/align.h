#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

// Takes all the room it is given (or its child's size where the room is unbounded) and places
// the child at `alignment` inside.
class RenderAlign : public RenderProxyBox {
 public:
  explicit RenderAlign(Alignment alignment) : alignment_(alignment) {}
  void setAlignment(Alignment alignment) { setProperty(alignment_, alignment); }

 protected:
  void performLayout() override;

 private:
  Alignment alignment_;
};

class Align : public SingleChildRenderView {
 public:
  Align(Alignment alignment, AnyView child)
      : SingleChildRenderView(std::move(child)), alignment_(alignment) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override;
  void updateRenderBox(BuildContext& context, RenderBox& box) const override;

 private:
  Alignment alignment_;
};

class Center : public Align {
 public:
  explicit Center(AnyView child) : Align(Alignment::center(), std::move(child)) {}
};

}  // namespace ui
