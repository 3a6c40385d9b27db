#include "ui/views/scroll_view.h"

#include <algorithm>

#include "ui/core/color.h"
#include "ui/core/paint_context.h"
#include "ui/core/runner.h"
#include "ui/views/scroll_listener.h"

namespace ui {

RenderScrollView::RenderScrollView(ScrollOptions options) : ConfiguredBox(std::move(options)) {
  setBehavior(HitBehavior::opaque);
  setHandlers({.onWheel = [this](PointerEvent& event) {
    if (!event.handled && scrollBy(event.wheel.y))
      event.handled = true;
  }});
}

void RenderScrollView::propertiesChanged(const ScrollOptions& old) {
  const ScrollOptions& now = properties();
  if (now.anchor != old.anchor || now.fillViewport != old.fillViewport)
    markNeedsLayout();
  if (now.indicator != old.indicator || now.fade != old.fade)
    markNeedsPaint();
}

float RenderScrollView::scrollOffset() const {
  return properties().anchor == ScrollAnchor::start ? fromAnchor_ : maxScroll_ - fromAnchor_;
}

void RenderScrollView::placeChild() {
  if (RenderBox* c = child())
    c->setOffset({0, -scrollOffset()});
  const bool away = fromAnchor_ > 0;
  if (away != scrolledAway_) {
    scrolledAway_ = away;
    if (properties().onScrolledAway)
      properties().onScrolledAway(away);
  }
}

bool RenderScrollView::scrollBy(float delta) {
  const float signedDelta = properties().anchor == ScrollAnchor::start ? delta : -delta;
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
  const float minHeight = properties().fillViewport && c.hasBoundedHeight() ? c.maxHeight : 0;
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
  if (const std::optional<ScrollFade>& fade = properties().fade) {
    const FadeBands bands = scrollFades(*fade, size(), child()->size().height, scrollOffset());
    for (const std::optional<FadeBand>& band : {bands.top, bands.bottom}) {
      if (!band)
        continue;
      const Rect r{origin.x + band->rect.x, origin.y + band->rect.y, band->rect.width,
                   band->rect.height};
      const Offset edge{r.x, band->atTop ? r.top() : r.bottom()};
      const Offset inner{r.x, band->atTop ? r.bottom() : r.top()};
      context.fillGradient(r, {}, band->edge, edge, withOpacity(band->edge, 0), inner);
    }
  }
  const std::optional<ScrollIndicator>& indicator = properties().indicator;
  if (!indicator)
    return;
  if (auto thumb = scrollThumb(*indicator, size(), child()->size().height, scrollOffset())) {
    const Rect r{origin.x + thumb->x, origin.y + thumb->y, thumb->width, thumb->height};
    context.fillRRect(r, Radii::all(indicator->thickness / 2), indicator->color);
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

FadeBands scrollFades(const ScrollFade& fade, Size viewSize, float contentHeight, float offset) {
  FadeBands bands;
  const float range = contentHeight - viewSize.height;
  if (range <= 0 || viewSize.height <= 0 || fade.extent <= 0)
    return bands;
  // Two bands never cover more than the whole view.
  const float extent = std::min(fade.extent, viewSize.height / 2);
  const auto band = [&](float beyond, bool atTop) -> std::optional<FadeBand> {
    if (beyond <= 0)
      return std::nullopt;
    const float y = atTop ? 0 : viewSize.height - extent;
    return FadeBand{{0, y, viewSize.width, extent},
                    withOpacity(fade.color, std::min(1.0f, beyond / fade.extent)),
                    atTop};
  };
  const float above = std::clamp(offset, 0.0f, range);
  bands.top = band(above, true);
  bands.bottom = band(range - above, false);
  return bands;
}

float RenderScrollView::maxIntrinsicWidth() {
  return child() != nullptr ? child()->maxIntrinsicWidth() : 0;
}

ScrollOptions ScrollView::properties(BuildContext& context) const {
  ScrollOptions options = BoxView::properties(context);
  if (!options.onScrolledAway) {
    // Read once: a listener never changes in a way that matters to the scroll view.
    const ScrollListenerData* listener = context.find<ScrollListenerData>();
    if (listener != nullptr)
      options.onScrolledAway = listener->onScrolledAway;
  }
  return options;
}

}  // namespace ui
