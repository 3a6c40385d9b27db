#pragma once

#include "ui/core/render_view.h"
#include "ui/core/semantics_box.h"

namespace ui {

// Describes its child to a screen reader: a node of the semantics tree with the given role,
// name, value, states and actions, covering the child. Nodes nest as the views do. It costs
// nothing until a reader listens.
//
//   Semantics({.role = SemanticsRole::button, .name = tooltip, .focusable = true, .onInvoke =
//   onTap},
//             TapArea(...))
class Semantics : public BoxView<SemanticsBox, SingleChildRenderView> {
 public:
  Semantics(SemanticsProperties properties, AnyView child)
      : BoxView(std::move(properties), std::move(child)) {}
};

// A scroll area node around a ScrollView (the first one below it): a reader's scroll up and
// down move the content by most of the view's height, as far as there is more to see.
class RenderScrollAreaSemantics : public SemanticsBox {
 public:
  using SemanticsBox::SemanticsBox;
  std::uint32_t semanticsActions() const override;
  bool performAction(std::uint32_t action) override;
};

class ScrollAreaSemantics : public BoxView<RenderScrollAreaSemantics, SingleChildRenderView> {
 public:
  explicit ScrollAreaSemantics(AnyView scrollView, std::string name = {})
      : BoxView({.role = SemanticsRole::scrollArea, .name = std::move(name)},
                std::move(scrollView)) {}
};

}  // namespace ui
