#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace app::product {

// How the control panel shares its height between the sections on top and the bottom block, the
// advice box above the reset button. A box cut in half reads as broken, so the advice is shown
// whole or not at all: the block goes below a gap of half the free height, the gap giving way
// first when the whole block needs more; where even that leaves too little, the advice is left
// out and the button, always whole, rests at the end. When the sections and the button need more
// than the room, the layout grows past it and a scroll view around it shows the end.
struct PanelSplit {
  float gap = 0;
  bool advice = false;
  bool operator==(const PanelSplit&) const = default;
};

// The split of `room` below sections `sectionsHeight` tall, for a block `whole` tall with the
// advice and `keep` tall without it.
PanelSplit splitPanel(float room, float sectionsHeight, float whole, float keep);

// Lays out its three children, the sections, the advice box and the reset button, by splitPanel;
// an advice box left out is neither painted, hit nor read out. The room is the height it is given
// at most or, when unbounded (inside a scroll view), at least.
// Properties: the space between the advice box and the button.
class RenderControlPanelLayout : public ui::ConfiguredBox<float> {
 public:
  using ConfiguredBox::ConfiguredBox;

  bool showsChild(const ui::RenderBox& child) const override;

 protected:
  void performLayout() override;

 private:
  bool advice_ = false;
};

class ControlPanelLayout : public ui::BoxView<RenderControlPanelLayout, ui::MultiChildRenderView> {
 public:
  ControlPanelLayout(ui::AnyView sections, ui::AnyView advice, ui::AnyView button, float spacing)
      : BoxView(spacing, ui::ViewList{std::move(sections), std::move(advice), std::move(button)}) {}
};

}  // namespace app::product
