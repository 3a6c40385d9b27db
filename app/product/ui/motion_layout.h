#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace app::product {

// Where the frame-time graph goes: between the reading and the hint, clear of the vertical
// bar's track on the right (and as far from the left edge, so it stays centred).
inline constexpr float kGraphSideInset = 56;
inline constexpr float kGraphGap = 16;
// Lower than this, or narrower, the graph is left out; taller, it keeps this height.
inline constexpr float kGraphMinHeight = 48;
inline constexpr float kGraphMinWidth = 160;
inline constexpr float kGraphMaxHeight = 160;
inline constexpr float kHintSideInset = 24;
inline constexpr float kHintBottomInset = 16;

// The motion test's four parts, in painting order: the bars over the whole area, the reading
// (the number and its caption) centred, or higher where it would meet the hint, the hint along
// the bottom, left out where the reading leaves it no room, and the graph in the band left
// between the reading and the hint. The graph never moves anything else: where it does
// not fit it is laid out at no size and not painted, and the rest stands where it would
// without it.
class RenderMotionLayout : public ui::RenderBox {
 public:
  // The graph's place in the area, empty while it is left out.
  ui::Rect graphRect() const { return graphRect_; }
  // A hint left out is neither painted, hit nor read out.
  bool showsChild(const ui::RenderBox& child) const override;

  void paint(ui::PaintContext& context, ui::Offset origin) override;

 protected:
  void performLayout() override;

 private:
  ui::Rect graphRect_;
  bool hint_ = true;
};

class MotionLayout : public ui::PlainBoxView<RenderMotionLayout, ui::MultiChildRenderView> {
 public:
  MotionLayout(ui::AnyView bars, ui::AnyView reading, ui::AnyView hint, ui::AnyView graph)
      : PlainBoxView(
            ui::ViewList{std::move(bars), std::move(reading), std::move(hint), std::move(graph)}) {}
};

}  // namespace app::product
