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

// Takes its handlers, cursor and behaviour at every rebuild: they are read when the pointer
// moves, so nothing is laid out or painted again.
class RenderPointerRegion : public PointerRegionBox {
 public:
  using Properties = PointerRegionOptions;
  explicit RenderPointerRegion(const Properties& options) { setProperties(options); }
  void setProperties(const Properties& options);
};

// Hears the pointer over its child; see PointerRegionBox.
class PointerRegion : public BoxView<RenderPointerRegion, SingleChildRenderView> {
 public:
  PointerRegion(PointerRegionOptions options, AnyView child)
      : BoxView(std::move(options), std::move(child)) {}
};

}  // namespace ui
