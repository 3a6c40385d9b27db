#pragma once

#include "ui/core/pointer_region_box.h"
#include "ui/core/render_view.h"

namespace ui {

struct PointerRegionOptions {
  PointerRegionBox::Handler onEnter = {};
  PointerRegionBox::Handler onExit = {};
  PointerRegionBox::Handler onDown = {};
  PointerRegionBox::Handler onUp = {};
  PointerRegionBox::Handler onWheel = {};
  MouseCursor cursor = MouseCursor::inherit;
  HitBehavior behavior = HitBehavior::deferToChild;
};

// Hears the pointer over its child; see PointerRegionBox.
class PointerRegion : public SingleChildRenderView {
 public:
  PointerRegion(PointerRegionOptions options, AnyView child)
      : SingleChildRenderView(std::move(child)), options_(std::move(options)) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override;
  void updateRenderBox(BuildContext& context, RenderBox& box) const override;

 private:
  PointerRegionOptions options_;
};

}  // namespace ui
