#pragma once

#include <functional>
#include <optional>

#include "ui/core/geometry.h"
#include "ui/core/stateful_view.h"

namespace ui {

class FocusNode;

struct TapAreaOptions {
  // Null: the area is disabled (no state layer, no hand cursor).
  std::function<void()> onTap = {};
  // The shape of the state layer.
  Radii radii = {};
  // The state layer's colour; the theme's on-surface colour when unset.
  std::optional<Color> overlayColor = {};
  // Takes the keyboard focus when it appears in a scope that just opened.
  bool autofocus = false;
  // The keyboard focus came to it (a press takes it too).
  std::function<void()> onFocus = {};
  // From the shape's edge to the focus ring; negative draws the ring inside the area, for one
  // that touches its neighbours or the window's edge.
  float focusRingOffset = 2;
  // The node to register, owned by the caller so it can focus it itself; the same node for the
  // area's whole life. The area keeps one of its own when null.
  FocusNode* focusNode = nullptr;
};

// A tappable area: a press and a release over it make a tap. While hovered or pressed it shows
// a state layer over its background and the hand cursor. Nested areas: the innermost takes the
// tap. While enabled it is also a stop of keyboard traversal: Enter or Space taps it, and in
// keyboard mode it shows the focus ring in the theme's secondary colour, following `radii`.
class TapArea : public StatefulView {
 public:
  TapArea(TapAreaOptions options, AnyView child)
      : options_(std::move(options)), child_(std::move(child)) {}

  const TapAreaOptions& options() const { return options_; }
  const AnyView& child() const { return child_; }
  std::unique_ptr<ViewStateBase> createState() const override;

  // The state layer's opacity while hovered and while pressed.
  static constexpr float kHoverOpacity = 0.08f;
  static constexpr float kPressedOpacity = 0.10f;

 private:
  TapAreaOptions options_;
  AnyView child_;
};

}  // namespace ui
