#include "ui/views/layout_builder.h"

#include <optional>

namespace ui {
namespace {

class LayoutBuilderElement;

class RenderLayoutBuilder : public RenderBox {
 public:
  explicit RenderLayoutBuilder(LayoutBuilderElement& element) : element_(&element) {}
  float maxIntrinsicWidth() override { return 0; }

 protected:
  void performLayout() override;

 private:
  LayoutBuilderElement* element_;
};

class LayoutBuilderElement final : public RenderElement {
 public:
  // Rebuilds the child for `constraints` when they changed or a rebuild is due.
  void buildFor(const BoxConstraints& constraints) {
    if (!needsBuild_ && lastConstraints_ == constraints)
      return;
    needsBuild_ = false;
    lastConstraints_ = constraints;
    resetDependencies();
    AnyView child = static_cast<const LayoutBuilder&>(view()).builder()(*this, constraints);
    updateChildren(std::span<const AnyView>(&child, child ? 1 : 0));
  }

 protected:
  void performRebuild() override {
    // The child is built at layout time, when the constraints are known.
    needsBuild_ = true;
    renderBox()->markNeedsLayout();
  }

 private:
  bool needsBuild_ = true;
  std::optional<BoxConstraints> lastConstraints_;
};

void RenderLayoutBuilder::performLayout() {
  element_->buildFor(constraints());
  if (RenderBox* c = child()) {
    c->layout(constraints());
    c->setOffset({});
    setSize(c->size());
  } else {
    setSize(constraints().smallest());
  }
}

}  // namespace

std::unique_ptr<Element> LayoutBuilder::createElement() const {
  return std::make_unique<LayoutBuilderElement>();
}

std::unique_ptr<RenderBox> LayoutBuilder::createRenderBox(BuildContext& context) const {
  return std::make_unique<RenderLayoutBuilder>(static_cast<LayoutBuilderElement&>(context));
}

}  // namespace ui
