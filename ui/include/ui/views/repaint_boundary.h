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
class RepaintBoundary : public PlainBoxView<RenderRepaintBoundary> {
 public:
  explicit RepaintBoundary(AnyView child) : PlainBoxView(std::move(child)) {}
};

}  // namespace ui
