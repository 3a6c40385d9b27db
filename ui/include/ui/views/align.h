#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

// Takes all the room it is given (or its child's size where the room is unbounded) and places
// the child at `alignment` inside.
class RenderAlign : public ConfiguredBox<Alignment, RenderProxyBox> {
 public:
  using ConfiguredBox::ConfiguredBox;

 protected:
  void performLayout() override;
};

class Align : public BoxView<RenderAlign, SingleChildRenderView> {
 public:
  Align(Alignment alignment, AnyView child) : BoxView(alignment, std::move(child)) {}
};

class Center : public Align {
 public:
  explicit Center(AnyView child) : Align(Alignment::center(), std::move(child)) {}
};

}  // namespace ui
