#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

class RenderIgnorePointer : public RenderProxyBox {
 public:
  bool hitTest(HitTestResult& /*result*/, Offset /*position*/) override { return false; }
};

// Shows its child but lets the pointer pass through to whatever lies behind it.
class IgnorePointer : public SingleChildRenderView {
 public:
  explicit IgnorePointer(AnyView child) : SingleChildRenderView(std::move(child)) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const override {
    return std::make_unique<RenderIgnorePointer>();
  }
  void updateRenderBox(BuildContext&, RenderBox&) const override {}
};

}  // namespace ui
