#pragma once

#include <functional>
#include <optional>

#include "ui/core/pointer_region_box.h"
#include "ui/core/render_view.h"

namespace ui {

// Which end of the content stays in view when the content is taller than the view, and where
// it stays when the content grows.
enum class ScrollAnchor { start, end };

// A thin bar along the right edge that shows, while the content is taller than the view, which
// part of it is in view: the thumb's length is the visible fraction of the track, its position
// the scroll offset's fraction of the room left.
struct ScrollIndicator {
  Color color = 0;
  float thickness = 4;
  // Kept free between the thumb and the view's edges.
  float inset = 2;
  // A very long content still leaves a thumb that can be seen.
  float minLength = 24;
  bool operator==(const ScrollIndicator&) const = default;
};

// A soft edge where the content goes on beyond the view: `color`, the background behind the
// content, fades in over `extent` towards that edge, the more the farther the content goes on
// (fully from `extent` on).
struct ScrollFade {
  Color color = 0;
  float extent = 24;
  bool operator==(const ScrollFade&) const = default;
};

struct ScrollOptions {
  ScrollAnchor anchor = ScrollAnchor::start;
  // Called when the content goes from resting at its anchor to scrolled away from it, and back.
  std::function<void(bool scrolledAway)> onScrolledAway = {};
  // The content is made at least as tall as the view, so it can spread over all of it.
  bool fillViewport = false;
  std::optional<ScrollIndicator> indicator = {};
  std::optional<ScrollFade> fade = {};

  // Leaves out the callback, which is taken at every rebuild and changes neither layout nor paint.
  bool operator==(const ScrollOptions& other) const {
    return anchor == other.anchor && fillViewport == other.fillViewport &&
           indicator == other.indicator && fade == other.fade;
  }
};

// Where the indicator's thumb goes inside a view of `viewSize` whose content is `contentHeight`
// tall and moved up by `offset`; nothing while the content fits.
std::optional<Rect> scrollThumb(const ScrollIndicator& indicator, Size viewSize,
                                float contentHeight, float offset);

// One band of a ScrollFade, in the view's coordinates: `edge` is its colour at the view's edge,
// clear towards the content.
struct FadeBand {
  Rect rect;
  Color edge = 0;
  bool atTop = false;
  bool operator==(const FadeBand&) const = default;
};
struct FadeBands {
  std::optional<FadeBand> top;
  std::optional<FadeBand> bottom;
};

// The bands `fade` lays over a view of `viewSize` whose content is `contentHeight` tall and moved
// up by `offset`: at the top while content is above the view, at the bottom while content is below
// it; none while the content fits.
FadeBands scrollFades(const ScrollFade& fade, Size viewSize, float contentHeight, float offset);

// Shows a vertical slice of a child that may be taller than the view; the wheel moves it. The
// view is as tall as the child when there is room, and clips it when there is not.
class RenderScrollView : public ConfiguredBox<ScrollOptions, PointerRegionBox> {
 public:
  explicit RenderScrollView(ScrollOptions options);

  // How far the content is moved up, in logical pixels.
  float scrollOffset() const;
  float maxScrollOffset() const { return maxScroll_; }
  // Moves the content by `delta` (positive: up), within the scroll range.
  bool scrollBy(float delta);

  void paint(PaintContext& context, Offset origin) override;
  float maxIntrinsicWidth() override;
  bool clipsChildren() const override { return maxScroll_ > 0; }

 protected:
  void performLayout() override;
  void propertiesChanged(const ScrollOptions& old) override;

 private:
  void placeChild();

  // Distance of the view from its anchor, so that content growing elsewhere leaves it in place.
  float fromAnchor_ = 0;
  float maxScroll_ = 0;
  bool scrolledAway_ = false;
};

class ScrollView : public BoxView<RenderScrollView, SingleChildRenderView> {
 public:
  explicit ScrollView(AnyView child, ScrollOptions options = {})
      : BoxView(std::move(options), std::move(child)) {}

 protected:
  // Without a callback of its own, reports to the scroll listener above it.
  ScrollOptions properties(BuildContext& context) const override;
};

}  // namespace ui
