#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace app::product {

// How the control panel shares its height between the sections on top and the bottom block:
// the free height below the sections goes half to a gap and half to the block (which may use
// less), except that the block always gets `keep`, the height of what must stay whole at its
// end, taken from the gap. When the sections and `keep` need more than the room, the layout
// grows past it and a scroll view around it shows the end.
struct PanelSplit {
  float gap = 0;
  // The most the bottom block may take.
  float blockRoom = 0;
  bool operator==(const PanelSplit&) const = default;
};

// The split of `room` below sections `sectionsHeight` tall.
PanelSplit splitPanel(float room, float sectionsHeight, float keep);

// Lays out its two children, the sections and the bottom block, by splitPanel. The room is the
// height it is given at most or, when unbounded (inside a scroll view), at least.
// Properties: `keep`.
class RenderControlPanelLayout : public ui::ConfiguredBox<float> {
 public:
  using ConfiguredBox::ConfiguredBox;

 protected:
  void performLayout() override;
};

class ControlPanelLayout : public ui::BoxView<RenderControlPanelLayout, ui::MultiChildRenderView> {
 public:
  ControlPanelLayout(ui::AnyView sections, ui::AnyView bottom, float keep)
      : BoxView(keep, ui::ViewList{std::move(sections), std::move(bottom)}) {}
};

}  // namespace app::product
