#include "ui/material/tap_area.h"

#include "ui/core/color.h"
#include "ui/core/focus_manager.h"
#include "ui/core/focus_node.h"
#include "ui/core/paint_context.h"
#include "ui/core/runner.h"
#include "ui/material/theme.h"
#include "ui/views/focusable.h"
#include "ui/views/pointer_region.h"

namespace ui {
namespace {

struct StateLayerLook {
  Color color = 0;
  Radii radii = {};
  bool operator==(const StateLayerLook&) const = default;
};

// Paints a translucent layer over the area, under its child.
class StateLayerBox : public ConfiguredBox<StateLayerLook, RenderProxyBox> {
 public:
  using ConfiguredBox::ConfiguredBox;
  void paint(PaintContext& context, Offset origin) override {
    const auto& [color, radii] = properties();
    if ((color >> 24) != 0)
      context.fillRRect(Rect::fromOffsetSize(origin, size()), radii, color);
    paintChildren(context, origin);
  }

 protected:
  void propertiesChanged(const StateLayerLook& /*old*/) override { markNeedsPaint(); }
};

using StateLayer = BoxView<StateLayerBox, SingleChildRenderView>;

class TapAreaState : public ViewState<TapArea> {
 public:
  AnyView build(BuildContext& context) override {
    const TapAreaOptions& options = view().options();
    const bool enabled = static_cast<bool>(options.onTap);
    if (!enabled) {
      hovered_ = false;
      pressed_ = false;
    }
    const float opacity =
        pressed_ ? TapArea::kPressedOpacity : (hovered_ ? TapArea::kHoverOpacity : 0.0f);
    const Color base = options.overlayColor.value_or(Theme::of(context).colorScheme.onSurface);
    AnyView region =
        PointerRegion({.onEnter = [this](PointerEvent&) { setHovered(true); },
                       .onExit = [this](PointerEvent&) { setHovered(false); },
                       .onDown =
                           [this](PointerEvent& e) {
                             if (e.handled || !view().options().onTap)
                               return;
                             e.handled = true;
                             // A pressed control takes the focus, without the ring, so a menu it
                             // opens gives the focus back to it.
                             this->context().runner().focus().requestFocus(node());
                             setState([this] { pressed_ = true; });
                           },
                       .onUp =
                           [this](PointerEvent& e) {
                             if (!pressed_)
                               return;
                             setState([this] { pressed_ = false; });
                             if (e.inside)
                               activate();
                           },
                       .cursor = enabled ? MouseCursor::hand : MouseCursor::inherit,
                       .behavior = HitBehavior::opaque},
                      StateLayer({withOpacity(base, opacity), options.radii}, view().child()));
    return Focusable({.enabled = enabled,
                      .onActivate = [this] { activate(); },
                      .onFocus = options.onFocus,
                      .autofocus = options.autofocus,
                      .radii = options.radii,
                      .ringOffset = options.focusRingOffset,
                      .ringColor = Theme::of(context).colorScheme.secondary,
                      .node = &node()},
                     std::move(region));
  }

 private:
  void activate() {
    // The callback may replace this view; hold on to it while it runs.
    auto onTap = view().options().onTap;
    if (onTap)
      onTap();
  }

  void setHovered(bool hovered) {
    if (hovered == hovered_)
      return;
    setState([this, hovered] { hovered_ = hovered; });
  }

  bool hovered_ = false;
  bool pressed_ = false;
  // The caller's node for the area's whole life, else its own.
  FocusNode& node() {
    FocusNode* given = view().options().focusNode;
    return given != nullptr ? *given : focus_;
  }
  FocusNode focus_;
};

}  // namespace

std::unique_ptr<ViewStateBase> TapArea::createState() const {
  return std::make_unique<TapAreaState>();
}

}  // namespace ui
