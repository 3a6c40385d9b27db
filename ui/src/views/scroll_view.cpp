#include "ui/views/scroll_view.h"

#include <algorithm>

#include "ui/core/paint_context.h"
#include "ui/core/runner.h"
#include "ui/views/scroll_listener.h"

namespace ui {

RenderScrollView::RenderScrollView(ScrollAnchor anchor) : anchor_(anchor) {
  setBehavior(HitBehavior::opaque);
  setHandlers({.onWheel = [this](PointerEvent& event) {
    if (!event.handled && scrollBy(event.wheel.y))
      event.handled = true;
  }});
}

float RenderScrollView::scrollOffset() const {
  return anchor_ == ScrollAnchor::start ? fromAnchor_ : maxScroll_ - fromAnchor_;
}

void RenderScrollView::placeChild() {
  if (RenderBox* c = child())
    c->setOffset({0, -scrollOffset()});
  const bool away = fromAnchor_ > 0;
  if (away != scrolledAway_) {
    scrolledAway_ = away;
    if (onScrolledAway_)
      onScrolledAway_(away);
  }
}

bool RenderScrollView::scrollBy(float delta) {
  const float signedDelta = anchor_ == ScrollAnchor::start ? delta : -delta;
  const float next = std::clamp(fromAnchor_ + signedDelta, 0.0f, maxScroll_);
  if (next == fromAnchor_)
    return false;
  fromAnchor_ = next;
  placeChild();
  if (runner() != nullptr)
    runner()->scheduleFrame();
  return true;
}

void RenderScrollView::performLayout() {
  const BoxConstraints& c = constraints();
  RenderBox* kid = child();
  if (kid == nullptr) {
    setSize(c.smallest());
    maxScroll_ = 0;
    fromAnchor_ = 0;
    placeChild();
    return;
  }
  const float minHeight = fillViewport_ && c.hasBoundedHeight() ? c.maxHeight : 0;
  kid->layout({c.minWidth, c.maxWidth, minHeight, kInfinity});
  setSize(kid->size());
  maxScroll_ = std::max(0.0f, kid->size().height - size().height);
  fromAnchor_ = std::clamp(fromAnchor_, 0.0f, maxScroll_);
  placeChild();
}

void RenderScrollView::paint(PaintContext& context, Offset origin) {
  if (child() == nullptr)
    return;
  const bool clips = maxScroll_ > 0;
  if (clips) {
    context.save();
    context.clipRRect(Rect::fromOffsetSize(origin, size()), {});
  }
  paintChildren(context, origin);
  if (clips)
    context.restore();
  if (!indicator_)
    return;
  if (auto thumb = scrollThumb(*indicator_, size(), child()->size().height, scrollOffset())) {
    const Rect r{origin.x + thumb->x, origin.y + thumb->y, thumb->width, thumb->height};
    context.fillRRect(r, Radii::all(indicator_->thickness / 2), indicator_->color);
  }
}

std::optional<Rect> scrollThumb(const ScrollIndicator& indicator, Size viewSize,
                                float contentHeight, float offset) {
  if (contentHeight <= viewSize.height || viewSize.height <= 0)
    return std::nullopt;
  const float track = std::max(0.0f, viewSize.height - 2 * indicator.inset);
  const float length =
      std::min(track, std::max(indicator.minLength, track * viewSize.height / contentHeight));
  const float range = contentHeight - viewSize.height;
  const float travel = (track - length) * std::clamp(offset / range, 0.0f, 1.0f);
  return Rect{viewSize.width - indicator.inset - indicator.thickness, indicator.inset + travel,
              indicator.thickness, length};
}

float RenderScrollView::maxIntrinsicWidth() {
  return child() != nullptr ? child()->maxIntrinsicWidth() : 0;
}

std::unique_ptr<RenderBox> ScrollView::createRenderBox(BuildContext&) const {
  return std::make_unique<RenderScrollView>(options_.anchor);
}

void ScrollView::updateRenderBox(BuildContext& context, RenderBox& box) const {
  auto& scroll = static_cast<RenderScrollView&>(box);
  scroll.setAnchor(options_.anchor);
  scroll.setFillViewport(options_.fillViewport);
  scroll.setIndicator(options_.indicator);
  if (options_.onScrolledAway) {
    scroll.setOnScrolledAway(options_.onScrolledAway);
  } else {
    // Read once: a listener never changes in a way that matters to the scroll view.
    const ScrollListenerData* listener = context.find<ScrollListenerData>();
    scroll.setOnScrolledAway(listener != nullptr ? listener->onScrolledAway : nullptr);
  }
}

}  // namespace ui
