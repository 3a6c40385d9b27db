#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

class RenderIntrinsicWidth : public RenderProxyBox {
 protected:
  void performLayout() override;
  bool layoutReadsChildIntrinsics() const override { return true; }
};

// Gives its child exactly the width the child would take with unlimited room (within the
// parent's limits): for menus and dialogs as wide as their widest line.
class IntrinsicWidth : public PlainBoxView<RenderIntrinsicWidth> {
 public:
  explicit IntrinsicWidth(AnyView child) : PlainBoxView(std::move(child)) {}
};

}  // namespace ui
