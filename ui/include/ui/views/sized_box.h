#pragma once

#include <optional>

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

// Adds constraints on top of the parent's, as far as the parent's allow.
class RenderConstrainedBox : public RenderBox {
 public:
  explicit RenderConstrainedBox(BoxConstraints extra) : extra_(extra) {}
  void setExtra(BoxConstraints extra) { setProperty(extra_, extra); }
  float maxIntrinsicWidth() override;

 protected:
  void performLayout() override;

 private:
  BoxConstraints extra_;
};

class ConstrainedBox : public SingleChildRenderView {
 public:
  ConstrainedBox(BoxConstraints constraints, AnyView child = nullptr)
      : SingleChildRenderView(std::move(child)), constraints_(constraints) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override;
  void updateRenderBox(BuildContext& context, RenderBox& box) const override;

 private:
  BoxConstraints constraints_;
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
