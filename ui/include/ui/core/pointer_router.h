#pragma once

#include <vector>

#include "ui/core/engine_binding.h"
#include "ui/core/pointer_event.h"
#include "ui/core/pointer_region_box.h"
#include "ui/core/render_box.h"

namespace ui {

// Turns the engine's pointer events into region events: hover enter and exit (also when the
// layout moves under a resting pointer), presses and their releases, the wheel, and the cursor.
class PointerRouter {
 public:
  explicit PointerRouter(const EngineServices& services) : services_(&services) {}
  PointerRouter(const PointerRouter&) = delete;
  PointerRouter& operator=(const PointerRouter&) = delete;

  void handle(const PointerInput& event, RenderBox* root);
  // Re-evaluates what the resting pointer is over, e.g. after a new layout.
  void refreshHover(RenderBox* root);
  // A region is going away.
  void forget(PointerRegionBox& region);

  MouseCursor cursor() const { return cursor_; }
  // Where the pointer was last seen, in the window.
  Offset lastPosition() const { return lastPosition_; }
  bool hovering(const PointerRegionBox& region) const;

 private:
  void hitTest(RenderBox* root, Offset position);
  void collectRegions(std::vector<PointerRegionBox*>& out) const;
  void updateHover(RenderBox* root);
  void deliver(std::vector<PointerRegionBox*>& regions, PointerEvent& event,
               PointerRegionBox::Handler PointerRegionBox::Handlers::*which, bool stopWhenHandled);
  void applyCursor();

  const EngineServices* services_;
  HitTestResult result_;
  std::vector<PointerRegionBox*> hovered_;
  std::vector<PointerRegionBox*> nextHovered_;
  std::vector<PointerRegionBox*> pressed_;
  // The regions of an event being delivered; one that goes away meanwhile is nulled here.
  std::vector<PointerRegionBox*> delivering_;
  Offset lastPosition_;
  bool inside_ = false;
  MouseCursor cursor_ = MouseCursor::arrow;
};

}  // namespace ui
