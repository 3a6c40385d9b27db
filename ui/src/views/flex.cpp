#include "ui/views/flex.h"

#include <algorithm>

#include "ui/views/flexible.h"

namespace ui {
namespace {

float mainOf(Axis axis, Size s) {
  return axis == Axis::horizontal ? s.width : s.height;
}

float crossOf(Axis axis, Size s) {
  return axis == Axis::horizontal ? s.height : s.width;
}

BoxConstraints make(Axis axis, float minMain, float maxMain, float minCross, float maxCross) {
  return axis == Axis::horizontal ? BoxConstraints{minMain, maxMain, minCross, maxCross}
                                  : BoxConstraints{minCross, maxCross, minMain, maxMain};
}

}  // namespace

void RenderFlex::performLayout() {
  const BoxConstraints& c = constraints();
  const bool horizontal = axis_ == Axis::horizontal;
  const float maxMain = horizontal ? c.maxWidth : c.maxHeight;
  const float minCross = horizontal ? c.minHeight : c.minWidth;
  const float maxCross = horizontal ? c.maxHeight : c.maxWidth;
  const bool canFlex = maxMain < kInfinity;
  const bool stretch = options_.crossAxisAlignment == CrossAxisAlignment::stretch;

  // Cross constraints for every child: filled when stretching, otherwise anything up to the max.
  const bool stretchTight = stretch && maxCross < kInfinity;
  const float childMinCross = stretchTight ? maxCross : 0;

  const auto& kids = children();
  const float spacing =
      kids.size() > 1 ? options_.spacing * static_cast<float>(kids.size() - 1) : 0.0f;
  int totalFlex = 0;
  float allocated = 0;
  float crossSize = 0;
  for (RenderBox* child : kids) {
    const FlexData* flex = child->flexData();
    if (flex != nullptr && flex->flex > 0 && canFlex) {
      totalFlex += flex->flex;
      continue;
    }
    child->layout(make(axis_, 0, kInfinity, childMinCross, maxCross));
    allocated += mainOf(axis_, child->size());
    crossSize = std::max(crossSize, crossOf(axis_, child->size()));
  }

  if (totalFlex > 0) {
    const float free = std::max(0.0f, maxMain - allocated - spacing);
    const float perFlex = free / static_cast<float>(totalFlex);
    for (RenderBox* child : kids) {
      const FlexData* flex = child->flexData();
      if (flex == nullptr || flex->flex <= 0)
        continue;
      const float share = perFlex * static_cast<float>(flex->flex);
      const float minMain = flex->fit == FlexFit::tight ? share : 0;
      child->layout(make(axis_, minMain, share, childMinCross, maxCross));
      allocated += mainOf(axis_, child->size());
      crossSize = std::max(crossSize, crossOf(axis_, child->size()));
    }
  }

  const float used = allocated + spacing;
  const float idealMain = options_.mainAxisSize == MainAxisSize::max && canFlex ? maxMain : used;
  if (stretchTight)
    crossSize = maxCross;
  crossSize = std::max(crossSize, minCross);
  setSize(horizontal ? Size{idealMain, crossSize} : Size{crossSize, idealMain});
  const float mainSize = mainOf(axis_, size());
  const float actualCross = crossOf(axis_, size());

  const float remaining = std::max(0.0f, mainSize - used);
  const auto n = static_cast<float>(kids.size());
  float leading = 0;
  float between = options_.spacing;
  switch (options_.mainAxisAlignment) {
    case MainAxisAlignment::start:
      break;
    case MainAxisAlignment::end:
      leading = remaining;
      break;
    case MainAxisAlignment::center:
      leading = remaining / 2;
      break;
    case MainAxisAlignment::spaceBetween:
      between += kids.size() > 1 ? remaining / (n - 1) : 0;
      break;
    case MainAxisAlignment::spaceAround:
      between += kids.empty() ? 0 : remaining / n;
      leading = kids.empty() ? 0 : remaining / n / 2;
      break;
    case MainAxisAlignment::spaceEvenly:
      between += remaining / (n + 1);
      leading = remaining / (n + 1);
      break;
  }

  float position = leading;
  for (RenderBox* child : kids) {
    const float childCross = crossOf(axis_, child->size());
    float crossPosition = 0;
    switch (options_.crossAxisAlignment) {
      case CrossAxisAlignment::start:
      case CrossAxisAlignment::stretch:
        break;
      case CrossAxisAlignment::end:
        crossPosition = actualCross - childCross;
        break;
      case CrossAxisAlignment::center:
        crossPosition = (actualCross - childCross) / 2;
        break;
    }
    child->setOffset(horizontal ? Offset{position, crossPosition}
                                : Offset{crossPosition, position});
    position += mainOf(axis_, child->size()) + between;
  }
}

float RenderFlex::maxIntrinsicWidth() {
  const auto& kids = children();
  if (axis_ == Axis::vertical)
    return RenderBox::maxIntrinsicWidth();
  float total = kids.size() > 1 ? options_.spacing * static_cast<float>(kids.size() - 1) : 0.0f;
  for (RenderBox* child : kids)
    total += child->maxIntrinsicWidth();
  return total;
}

std::unique_ptr<RenderBox> Row::createRenderBox(BuildContext&) const {
  return std::make_unique<RenderFlex>(Axis::horizontal, options_);
}

void Row::updateRenderBox(BuildContext&, RenderBox& box) const {
  static_cast<RenderFlex&>(box).setOptions(options_);
}

std::unique_ptr<RenderBox> Column::createRenderBox(BuildContext&) const {
  return std::make_unique<RenderFlex>(Axis::vertical, options_);
}

void Column::updateRenderBox(BuildContext&, RenderBox& box) const {
  static_cast<RenderFlex&>(box).setOptions(options_);
}

}  // namespace ui
