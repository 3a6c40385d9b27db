#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

enum class Axis { horizontal, vertical };
enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class CrossAxisAlignment { start, end, center, stretch };
// Whether the line takes all the room along its axis or only what its children need.
enum class MainAxisSize { min, max };

struct FlexOptions {
  MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
  CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
  MainAxisSize mainAxisSize = MainAxisSize::max;
  // Space between neighbouring children.
  float spacing = 0;

  bool operator==(const FlexOptions&) const = default;
};

// Lays children out in one line. Children without a flex factor take their natural length;
// flexible children share what is left by their factors.
class RenderFlex : public RenderBox {
 public:
  RenderFlex(Axis axis, FlexOptions options) : axis_(axis), options_(options) {}
  void setOptions(const FlexOptions& options) { setProperty(options_, options); }
  float maxIntrinsicWidth() override;

 protected:
  void performLayout() override;

 private:
  Axis axis_;
  FlexOptions options_;
};

// Children left to right.
class Row : public MultiChildRenderView {
 public:
  explicit Row(ViewList children, FlexOptions options = {})
      : MultiChildRenderView(std::move(children)), options_(options) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override;
  void updateRenderBox(BuildContext& context, RenderBox& box) const override;

 private:
  FlexOptions options_;
};

// Children top to bottom.
class Column : public MultiChildRenderView {
 public:
  explicit Column(ViewList children, FlexOptions options = {})
      : MultiChildRenderView(std::move(children)), options_(options) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override;
  void updateRenderBox(BuildContext& context, RenderBox& box) const override;

 private:
  FlexOptions options_;
};

}  // namespace ui
