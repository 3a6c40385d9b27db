#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

// Where a pop-up goes relative to the box it belongs to (its anchor).
enum class PopupPlacement {
  // Below the anchor, starting at its left edge (or ending at its right edge when that fits
  // better): menus.
  belowStart,
  // Centred below the anchor, or above it when there is no room below: tooltips.
  belowCenter,
};

struct PopupOptions {
  Rect anchor = {};  // in the coordinates of the popup layout's own box
  PopupPlacement placement = PopupPlacement::belowStart;
  float gap = 0;     // between anchor and pop-up
  float margin = 8;  // kept free along the edges of the area
  bool operator==(const PopupOptions&) const = default;
};

// Computes where a pop-up of `size` goes inside an area of `area` size.
Offset placePopup(const PopupOptions& options, Size size, Size area);

// Fills its area and places its child as a pop-up inside it, always within the area.
class RenderPopupLayout : public ConfiguredBox<PopupOptions> {
 public:
  using ConfiguredBox::ConfiguredBox;

 protected:
  void performLayout() override;
};

class PopupLayout : public BoxView<RenderPopupLayout, SingleChildRenderView> {
 public:
  PopupLayout(PopupOptions options, AnyView child) : BoxView(options, std::move(child)) {}
};

}  // namespace ui
