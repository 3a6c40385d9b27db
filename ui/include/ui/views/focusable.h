#pragma once

#include <functional>
#include <memory>

#include "ui/core/color.h"
#include "ui/core/geometry.h"
#include "ui/core/stateful_view.h"

namespace ui {

class FocusNode;

struct FocusableOptions {
  // A disabled control takes no focus, and gives it up when it had it.
  bool enabled = true;
  // Enter or Space while focused.
  std::function<void()> onActivate = {};
  // The focus came to it.
  std::function<void()> onFocus = {};
  // Takes the focus when it appears in a scope that just opened (a menu's checked entry).
  bool autofocus = false;
  // The ring shown while focused in keyboard mode: the child's shape, how far from its edge
  // (negative: inside it) and its colour.
  Radii radii = {};
  float ringOffset = 2;
  Color ringColor = 0;
  // The node to register, owned by the caller so it can focus it itself (on a press, say); the
  // view keeps a node of its own when null. The same node for the view's whole life.
  FocusNode* node = nullptr;
};

// Makes its child one stop of keyboard traversal: registers a focus node in the window's
// FocusManager while enabled, activates on Enter or Space, and draws the focus ring.
class Focusable : public StatefulView {
 public:
  Focusable(FocusableOptions options, AnyView child)
      : options_(std::move(options)), child_(std::move(child)) {}
  const FocusableOptions& options() const { return options_; }
  const AnyView& child() const { return child_; }
  std::unique_ptr<ViewStateBase> createState() const override;

  // The ring's stroke width, in logical pixels.
  static constexpr float kRingWidth = 2;

 private:
  FocusableOptions options_;
  AnyView child_;
};

}  // namespace ui
