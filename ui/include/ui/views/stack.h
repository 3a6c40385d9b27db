#pragma once

#include <optional>

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

// Whether the children of a stack that are not positioned may be smaller than the stack
// (loose) or fill it (expand).
enum class StackFit { loose, expand };

struct StackOptions {
  Alignment alignment = Alignment::topLeft();
  StackFit fit = StackFit::loose;
  bool operator==(const StackOptions&) const = default;
};

// Where a positioned child sits inside its stack; unset edges follow the child's own size.
struct PositionData {
  std::optional<float> left = {};
  std::optional<float> top = {};
  std::optional<float> right = {};
  std::optional<float> bottom = {};
  std::optional<float> width = {};
  std::optional<float> height = {};
  bool operator==(const PositionData&) const = default;
};

// Children painted over one another, the last on top. The stack takes the size of its largest
// child that is not positioned (or all the room when every child is positioned).
class RenderStack : public ConfiguredBox<StackOptions> {
 public:
  using ConfiguredBox::ConfiguredBox;

 protected:
  void performLayout() override;
};

class Stack : public BoxView<RenderStack, MultiChildRenderView> {
 public:
  explicit Stack(ViewList children, StackOptions options = {})
      : BoxView(options, std::move(children)) {}
};

class RenderPositioned : public ConfiguredBox<PositionData, RenderProxyBox> {
 public:
  using ConfiguredBox::ConfiguredBox;
  const PositionData* positionData() const override { return &properties(); }

 protected:
  // The stack places this box by it.
  void propertiesChanged(const PositionData& /*old*/) override { markParentNeedsLayout(); }
};

// A child of a stack placed by its edges.
class Positioned : public BoxView<RenderPositioned, SingleChildRenderView> {
 public:
  Positioned(PositionData data, AnyView child) : BoxView(std::move(data), std::move(child)) {}
};

}  // namespace ui
