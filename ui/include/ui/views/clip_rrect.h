#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

class RenderClipRRect : public RenderProxyBox {
 public:
  explicit RenderClipRRect(Radii radii) : radii_(radii) {}
  void setRadii(Radii radii) { setPaintProperty(radii_, radii); }
  void paint(PaintContext& context, Offset origin) override;

 private:
  Radii radii_;
};

// Clips its child to its own rounded bounds, anti-aliased.
class ClipRRect : public SingleChildRenderView {
 public:
  ClipRRect(Radii radii, AnyView child) : SingleChildRenderView(std::move(child)), radii_(radii) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override;
  void updateRenderBox(BuildContext& context, RenderBox& box) const override;

 private:
  Radii radii_;
};

}  // namespace ui
