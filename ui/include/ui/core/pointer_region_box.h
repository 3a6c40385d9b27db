#pragma once

#include <functional>

#include "ui/core/pointer_event.h"
#include "ui/core/render_box.h"

namespace ui {

// A render box that hears the pointer over its child: enter, exit, press, release and wheel,
// and names the cursor shown over it.
class PointerRegionBox : public RenderProxyBox {
 public:
  using Handler = std::function<void(PointerEvent&)>;
  struct Handlers {
    Handler onEnter = {};
    Handler onExit = {};
    Handler onDown = {};
    // After a press on this region, wherever the pointer is released.
    Handler onUp = {};
    Handler onWheel = {};
  };

  ~PointerRegionBox() override;

  void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
  const Handlers& handlers() const { return handlers_; }
  void setCursor(MouseCursor cursor) { cursor_ = cursor; }
  MouseCursor cursor() const { return cursor_; }
  void setBehavior(HitBehavior behavior) { behavior_ = behavior; }

  bool hitTest(HitTestResult& result, Offset position) override;
  PointerRegionBox* asPointerRegion() override { return this; }

 private:
  Handlers handlers_;
  MouseCursor cursor_ = MouseCursor::inherit;
  HitBehavior behavior_ = HitBehavior::deferToChild;
};

}  // namespace ui
