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

struct FlexLine {
  Axis axis = Axis::horizontal;
  FlexOptions options = {};
  bool operator==(const FlexLine&) const = default;
};

// Lays children out in one line. Children without a flex factor take their natural length;
// flexible children share what is left by their factors.
class RenderFlex : public ConfiguredBox<FlexLine> {
 public:
  using ConfiguredBox::ConfiguredBox;
  float maxIntrinsicWidth() override;

 protected:
  void performLayout() override;
};

// Children left to right.
class Row : public BoxView<RenderFlex, MultiChildRenderView> {
 public:
  explicit Row(ViewList children, FlexOptions options = {})
      : BoxView(FlexLine{Axis::horizontal, options}, std::move(children)) {}
};

// Children top to bottom.
class Column : public BoxView<RenderFlex, MultiChildRenderView> {
 public:
  explicit Column(ViewList children, FlexOptions options = {})
      : BoxView(FlexLine{Axis::vertical, options}, std::move(children)) {}
};

}  // namespace ui
