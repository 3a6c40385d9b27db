#pragma once

#include "ui/core/color.h"
#include "ui/core/geometry.h"
#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

struct FocusRingLook {
  bool visible = false;
  // The shape the ring follows: the child's bounds with these corners.
  Radii radii = {};
  // From the shape's edge to the ring's near edge; negative puts the ring inside the shape, for
  // controls that touch their neighbours or the window's edge.
  float offset = 2;
  float width = 2;
  Color color = 0;
  bool operator==(const FocusRingLook&) const = default;

  // Where the stroke runs (its centre line) around a child of `bounds`, and its corners: the
  // shape's radii grown by the same distance, so the ring stays concentric.
  Rect strokeRect(const Rect& bounds) const;
  Radii strokeRadii() const;
};

// Paints a ring around its child, above it, when visible. The ring lies outside the child's
// bounds, so it is drawn here and not by the child, whose own clip would cut it.
class RenderFocusRing : public ConfiguredBox<FocusRingLook, RenderProxyBox> {
 public:
  using ConfiguredBox::ConfiguredBox;
  void paint(PaintContext& context, Offset origin) override;
  // For the focus to show or hide the ring between builds; repaints only on a change.
  void setVisible(bool visible);

 protected:
  void propertiesChanged(const FocusRingLook& /*old*/) override { markNeedsPaint(); }
};

class FocusRing : public BoxView<RenderFocusRing, SingleChildRenderView> {
 public:
  FocusRing(FocusRingLook look, AnyView child) : BoxView(look, std::move(child)) {}
};

}  // namespace ui
