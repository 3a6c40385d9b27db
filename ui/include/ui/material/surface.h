#pragma once

#include "ui/core/render_view.h"

namespace ui {

struct SurfaceOptions {
  Color color = 0;
  Radii radii = {};
  // Raised surfaces (menus, dialogs) cast a soft shadow below them.
  float elevation = 0;
  Color shadowColor = 0xFF000000u;
  bool operator==(const SurfaceOptions&) const = default;
};

// A filled, rounded sheet that its content sits on and that hides what lies behind it.
class Surface : public SingleChildRenderView {
 public:
  Surface(SurfaceOptions options, AnyView child)
      : SingleChildRenderView(std::move(child)), options_(options) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override;
  void updateRenderBox(BuildContext& context, RenderBox& box) const override;

 private:
  SurfaceOptions options_;
};

// The share of the surface tint a surface at `elevation` shows (Material's tonal elevation).
float surfaceTintOpacity(float elevation);

}  // namespace ui
