#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

class RenderPadding : public ConfiguredBox<Insets> {
 public:
  using ConfiguredBox::ConfiguredBox;
  float maxIntrinsicWidth() override;

 protected:
  void performLayout() override;
};

// Empty space around its child.
class Padding : public BoxView<RenderPadding, SingleChildRenderView> {
 public:
  Padding(Insets insets, AnyView child) : BoxView(insets, std::move(child)) {}
};

}  // namespace ui
