#pragma once

#include <functional>

#include "ui/core/box_constraints.h"
#include "ui/core/render_view.h"

namespace ui {

// Builds its child during layout, from the constraints it is given: for content that depends on
// the room available.
class LayoutBuilder : public RenderView {
 public:
  using Builder = std::function<AnyView(BuildContext& context, const BoxConstraints& constraints)>;

  explicit LayoutBuilder(Builder builder) : builder_(std::move(builder)) {}
  const Builder& builder() const { return builder_; }

  std::unique_ptr<Element> createElement() const override;
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override;

 private:
  Builder builder_;
};

}  // namespace ui
