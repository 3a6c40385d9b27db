#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

class RenderClipRRect : public ConfiguredBox<Radii, RenderProxyBox> {
 public:
  using ConfiguredBox::ConfiguredBox;
  void paint(PaintContext& context, Offset origin) override;
  bool clipsChildren() const override { return true; }

 protected:
  void propertiesChanged(const Radii& /*old*/) override { markNeedsPaint(); }
};

// Clips its child to its own rounded bounds, anti-aliased.
class ClipRRect : public BoxView<RenderClipRRect, SingleChildRenderView> {
 public:
  ClipRRect(Radii radii, AnyView child) : BoxView(radii, std::move(child)) {}
};

}  // namespace ui
