/*
 * Flows children left to right, starting a new run below when the next one would exceed the
 * maximum width.
 */
#include "ui/views/wrap.h"

#include <algorithm>

namespace ui {

void RenderWrap::performLayout() {
  const WrapOptions& options = properties();
  const BoxConstraints& c = constraints();
  const float maxWidth = c.maxWidth;
  const BoxConstraints childConstraints{0, maxWidth, 0, kInfinity};
  float x = 0;
  float y = 0;
  float runHeight = 0;
  float widest = 0;
  bool runEmpty = true;
  for (RenderBox* child : children()) {
    child->layout(childConstraints);
    const Size s = child->size();
    // At width 100 and spacing 10, with x at 60, a child of 30 fits exactly and one of 31 wraps.
    // The first child of a run is placed even if too wide, which avoids empty runs.
    if (!runEmpty && x + options.spacing + s.width > maxWidth) {
      y += runHeight + options.runSpacing;
      x = 0;
      runHeight = 0;
      runEmpty = true;
    }
    if (!runEmpty)
      x += options.spacing;
    child->setOffset({x, y});
    x += s.width;
    runHeight = std::max(runHeight, s.height);
    widest = std::max(widest, x);
    runEmpty = false;
  }
  setSize({widest, children().empty() ? 0 : y + runHeight});
}

float RenderWrap::maxIntrinsicWidth() {
  const auto& kids = children();
  // The size check also prevents the unsigned subtraction from wrapping when there are no
  // children.
  float total = kids.size() > 1 ? properties().spacing * static_cast<float>(kids.size() - 1) : 0.0f;
  for (RenderBox* child : kids)
    total += child->maxIntrinsicWidth();
  return total;
}

}  // namespace ui
