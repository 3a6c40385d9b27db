#include "ui/core/pointer_router.h"

#include <algorithm>

#include "ui/core/pointer_region_box.h"

namespace ui {
namespace {

bool contains(const std::vector<PointerRegionBox*>& list, const PointerRegionBox* region) {
  return std::find(list.begin(), list.end(), region) != list.end();
}

void removeFrom(std::vector<PointerRegionBox*>& list, const PointerRegionBox* region) {
  list.erase(std::remove(list.begin(), list.end(), region), list.end());
}

}  // namespace

void PointerRouter::hitTest(RenderBox* root, Offset position) {
  result_.clear();
  if (root != nullptr)
    root->hitTest(result_, position - root->offset());
}

void PointerRouter::collectRegions(std::vector<PointerRegionBox*>& out) const {
  out.clear();
  for (RenderBox* box : result_.path()) {
    if (PointerRegionBox* region = box->asPointerRegion())
      out.push_back(region);
  }
}

void PointerRouter::deliver(std::vector<PointerRegionBox*>& regions, PointerEvent& event,
                            PointerRegionBox::Handler PointerRegionBox::Handlers::*which,
                            bool stopWhenHandled) {
  delivering_.assign(regions.begin(), regions.end());
  for (std::size_t i = 0; i < delivering_.size(); ++i) {
    PointerRegionBox* region = delivering_[i];
    if (region == nullptr)
      continue;
    const auto& handler = region->handlers().*which;
    if (!handler)
      continue;
    event.local = event.position - region->globalOffset();
    event.inside = result_.contains(region);
    handler(event);
    if (stopWhenHandled && event.handled)
      break;
  }
  delivering_.clear();
}

void PointerRouter::handle(const PointerInput& raw, RenderBox* root) {
  PointerEvent event;
  event.position = raw.position;
  event.buttons = raw.buttons;
  switch (raw.action) {
    case PointerAction::move:
      lastPosition_ = event.position;
      inside_ = true;
      updateHover(root);
      break;
    case PointerAction::down:
      lastPosition_ = event.position;
      inside_ = true;
      updateHover(root);
      collectRegions(pressed_);
      deliver(pressed_, event, &PointerRegionBox::Handlers::onDown, false);
      break;
    case PointerAction::up: {
      lastPosition_ = event.position;
      hitTest(root, event.position);
      std::vector<PointerRegionBox*> released;
      released.swap(pressed_);
      deliver(released, event, &PointerRegionBox::Handlers::onUp, false);
      updateHover(root);
      break;
    }
    case PointerAction::leave:
      inside_ = false;
      updateHover(root);
      break;
    case PointerAction::wheel: {
      event.wheel = raw.wheel;
      hitTest(root, event.position);
      std::vector<PointerRegionBox*> regions;
      collectRegions(regions);
      deliver(regions, event, &PointerRegionBox::Handlers::onWheel, true);
      break;
    }
  }
}

void PointerRouter::refreshHover(RenderBox* root) {
  if (inside_ || !hovered_.empty())
    updateHover(root);
}

void PointerRouter::updateHover(RenderBox* root) {
  if (inside_) {
    hitTest(root, lastPosition_);
    collectRegions(nextHovered_);
  } else {
    result_.clear();
    nextHovered_.clear();
  }
  PointerEvent event;
  event.position = lastPosition_;

  // Exits first, innermost first; then enters, outermost first.
  std::vector<PointerRegionBox*> left;
  for (PointerRegionBox* region : hovered_) {
    if (!contains(nextHovered_, region))
      left.push_back(region);
  }
  std::vector<PointerRegionBox*> entered;
  for (auto it = nextHovered_.rbegin(); it != nextHovered_.rend(); ++it) {
    if (!contains(hovered_, *it))
      entered.push_back(*it);
  }
  hovered_ = nextHovered_;
  if (!left.empty())
    deliver(left, event, &PointerRegionBox::Handlers::onExit, false);
  if (!entered.empty())
    deliver(entered, event, &PointerRegionBox::Handlers::onEnter, false);
  applyCursor();
}

void PointerRouter::applyCursor() {
  MouseCursor wanted = MouseCursor::arrow;
  for (PointerRegionBox* region : hovered_) {
    if (region->cursor() != MouseCursor::inherit) {
      wanted = region->cursor();
      break;
    }
  }
  if (wanted == cursor_)
    return;
  cursor_ = wanted;
  if (services_->setCursor != nullptr)
    services_->setCursor(services_->engine, toEngine(wanted));
}

void PointerRouter::forget(PointerRegionBox& region) {
  removeFrom(hovered_, &region);
  removeFrom(nextHovered_, &region);
  removeFrom(pressed_, &region);
  std::replace(delivering_.begin(), delivering_.end(), &region,
               static_cast<PointerRegionBox*>(nullptr));
}

bool PointerRouter::hovering(const PointerRegionBox& region) const {
  return contains(hovered_, &region);
}

}  // namespace ui
