#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

class RenderRepaintBoundary : public RenderProxyBox {
 public:
  bool isRepaintBoundary() const override { return true; }
};

// Paints its child into a layer of its own: a change inside repaints only that layer, and a
// change outside leaves it as it was. For parts that change at a different pace from what is
// around them.
class RepaintBoundary : public SingleChildRenderView {
 public:
  explicit RepaintBoundary(AnyView child) : SingleChildRenderView(std::move(child)) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const override {
    return std::make_unique<RenderRepaintBoundary>();
  }
  void updateRenderBox(BuildContext&, RenderBox&) const override {}
};

}  // namespace ui
