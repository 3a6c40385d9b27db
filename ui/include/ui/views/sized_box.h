#pragma once

#include <optional>

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

// Adds constraints (its properties) on top of the parent's, as far as the parent's allow.
class RenderConstrainedBox : public ConfiguredBox<BoxConstraints> {
 public:
  using ConfiguredBox::ConfiguredBox;
  float maxIntrinsicWidth() override;

 protected:
  void performLayout() override;
};

class ConstrainedBox : public BoxView<RenderConstrainedBox, SingleChildRenderView> {
 public:
  ConstrainedBox(BoxConstraints constraints, AnyView child = nullptr)
      : BoxView(constraints, std::move(child)) {}
};

// A box of a fixed width and/or height; an unset side follows the child.
class SizedBox : public ConstrainedBox {
 public:
  SizedBox(std::optional<float> width, std::optional<float> height, AnyView child = nullptr);
  static SizedBox square(float side, AnyView child = nullptr) {
    return SizedBox(side, side, std::move(child));
  }
  static SizedBox width(float w, AnyView child = nullptr) {
    return SizedBox(w, std::nullopt, std::move(child));
  }
  static SizedBox height(float h, AnyView child = nullptr) {
    return SizedBox(std::nullopt, h, std::move(child));
  }
};

}  // namespace ui
