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
class RenderStack : public RenderBox {
 public:
  explicit RenderStack(StackOptions options) : options_(options) {}
  void setOptions(StackOptions options) { setProperty(options_, options); }

 protected:
  void performLayout() override;

 private:
  StackOptions options_;
};

class Stack : public MultiChildRenderView {
 public:
  explicit Stack(ViewList children, StackOptions options = {})
      : MultiChildRenderView(std::move(children)), options_(options) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override;
  void updateRenderBox(BuildContext& context, RenderBox& box) const override;

 private:
  StackOptions options_;
};

class RenderPositioned : public RenderProxyBox {
 public:
  explicit RenderPositioned(PositionData data) : data_(std::move(data)) {}
  void setData(PositionData data);
  const PositionData* positionData() const override { return &data_; }

 private:
  PositionData data_;
};

// A child of a stack placed by its edges.
class Positioned : public SingleChildRenderView {
 public:
  Positioned(PositionData data, AnyView child)
      : SingleChildRenderView(std::move(child)), data_(std::move(data)) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override;
  void updateRenderBox(BuildContext& context, RenderBox& box) const override;

 private:
  PositionData data_;
};

}  // namespace ui
