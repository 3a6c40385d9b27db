#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

// Whether a flexible child must fill its share (tight) or may be smaller (loose).
enum class FlexFit { tight, loose };

struct FlexData {
  int flex = 1;
  FlexFit fit = FlexFit::loose;
  bool operator==(const FlexData&) const = default;
};

class RenderFlexible : public ConfiguredBox<FlexData, RenderProxyBox> {
 public:
  using ConfiguredBox::ConfiguredBox;
  const FlexData* flexData() const override { return &properties(); }

 protected:
  // The parent distributes the space, so it is the one to redo its layout.
  void propertiesChanged(const FlexData& /*old*/) override { markParentNeedsLayout(); }
};

// A child of a row or column that takes a share of the free space, at most.
class Flexible : public BoxView<RenderFlexible, SingleChildRenderView> {
 public:
  explicit Flexible(AnyView child, int flex = 1, FlexFit fit = FlexFit::loose)
      : BoxView(FlexData{flex, fit}, std::move(child)) {}
};

// A child of a row or column that fills a share of the free space.
class Expanded : public Flexible {
 public:
  explicit Expanded(AnyView child, int flex = 1)
      : Flexible(std::move(child), flex, FlexFit::tight) {}
};

}  // namespace ui
