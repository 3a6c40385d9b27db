#pragma once

#include <optional>

#include "ui/core/render_view.h"
#include "ui/views/decorated_box.h"

namespace ui {

struct SurfaceOptions {
  Color color = 0;
  Radii radii = {};
  // Raised surfaces (menus, dialogs) cast a soft shadow below them.
  float elevation = 0;
  Color shadowColor = 0xFF000000u;
  // Drawn inside the edge, e.g. where a high-contrast theme has no shadows to set it apart.
  std::optional<BorderSide> border = {};
  bool operator==(const SurfaceOptions&) const = default;
};

class RenderSurface : public ConfiguredBox<SurfaceOptions, RenderProxyBox> {
 public:
  using ConfiguredBox::ConfiguredBox;
  void paint(PaintContext& context, Offset origin) override;

 protected:
  void propertiesChanged(const SurfaceOptions& /*old*/) override { markNeedsPaint(); }
  bool hitTestSelf(Offset /*position*/) override { return true; }
};

// A filled, rounded sheet that its content sits on and that hides what lies behind it.
class Surface : public BoxView<RenderSurface, SingleChildRenderView> {
 public:
  Surface(SurfaceOptions options, AnyView child) : BoxView(options, std::move(child)) {}
};

// The share of the surface tint a surface at `elevation` shows (Material's tonal elevation).
float surfaceTintOpacity(float elevation);

}  // namespace ui
