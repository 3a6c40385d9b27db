#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

class RenderIgnorePointer : public RenderProxyBox {
 public:
  bool hitTest(HitTestResult& /*result*/, Offset /*position*/) override { return false; }
};

// Shows its child but lets the pointer pass through to whatever lies behind it.
class IgnorePointer : public PlainBoxView<RenderIgnorePointer> {
 public:
  explicit IgnorePointer(AnyView child) : PlainBoxView(std::move(child)) {}
};

}  // namespace ui
