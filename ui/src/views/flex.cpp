#include "ui/views/flex.h"

#include <algorithm>
#include <span>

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

// The fixed space between `count` neighbours.
float spacingBetween(float spacing, std::size_t count) {
  return count > 1 ? spacing * static_cast<float>(count - 1) : 0.0f;
}

// The cross-axis limits every child is laid out with.
struct CrossLimits {
  float min = 0;
  float max = kInfinity;
};

// What the children laid out so far take.
struct LineExtent {
  int totalFlex = 0;    // of the children still to lay out
  float allocated = 0;  // along the main axis
  float crossSize = 0;  // the largest across it

  void add(Axis axis, Size child) {
    allocated += mainOf(axis, child);
    crossSize = std::max(crossSize, crossOf(axis, child));
  }
};

// Lays out the children without a flex factor at their natural length; in an unbounded line
// that is every child, as there is no free space to share.
LineExtent measureInflexible(Axis axis, std::span<RenderBox* const> kids, bool canFlex,
                             CrossLimits cross) {
  LineExtent extent;
  for (RenderBox* child : kids) {
    const FlexData* flex = child->flexData();
    if (flex != nullptr && flex->flex > 0 && canFlex) {
      extent.totalFlex += flex->flex;
      continue;
    }
    child->layout(make(axis, 0, kInfinity, cross.min, cross.max));
    extent.add(axis, child->size());
  }
  return extent;
}

// Shares what the inflexible children and the spacing leave of `maxMain` among the flexible
// children, by their factors.
void distributeFreeSpace(Axis axis, std::span<RenderBox* const> kids, float maxMain, float spacing,
                         CrossLimits cross, LineExtent& extent) {
  if (extent.totalFlex == 0)
    return;
  const float free = std::max(0.0f, maxMain - extent.allocated - spacing);
  const float perFlex = free / static_cast<float>(extent.totalFlex);
  for (RenderBox* child : kids) {
    const FlexData* flex = child->flexData();
    if (flex == nullptr || flex->flex <= 0)
      continue;
    const float share = perFlex * static_cast<float>(flex->flex);
    const float minMain = flex->fit == FlexFit::tight ? share : 0;
    child->layout(make(axis, minMain, share, cross.min, cross.max));
    extent.add(axis, child->size());
  }
}

struct MainAxisGaps {
  float leading = 0;
  float between = 0;
};

// Where the `remaining` main-axis space goes: before the first child and between neighbours.
MainAxisGaps spreadRemaining(MainAxisAlignment alignment, float remaining, std::size_t count,
                             float spacing) {
  const auto n = static_cast<float>(count);
  switch (alignment) {
    case MainAxisAlignment::start:
      break;
    case MainAxisAlignment::end:
      return {remaining, spacing};
    case MainAxisAlignment::center:
      return {remaining / 2, spacing};
    case MainAxisAlignment::spaceBetween:
      return {0, spacing + (count > 1 ? remaining / (n - 1) : 0)};
    case MainAxisAlignment::spaceAround:
      if (count == 0)
        break;
      return {remaining / n / 2, spacing + remaining / n};
    case MainAxisAlignment::spaceEvenly:
      return {remaining / (n + 1), spacing + remaining / (n + 1)};
  }
  return {0, spacing};
}

float crossOffset(CrossAxisAlignment alignment, float lineCross, float childCross) {
  switch (alignment) {
    case CrossAxisAlignment::start:
    case CrossAxisAlignment::stretch:
      break;
    case CrossAxisAlignment::end:
      return lineCross - childCross;
    case CrossAxisAlignment::center:
      return (lineCross - childCross) / 2;
  }
  return 0;
}

// Places the laid-out children one after the other along a line of size `own`, whose children
// and spacing take `used` of its length.
void positionAlongMainAxis(const FlexLine& line, std::span<RenderBox* const> kids, Size own,
                           float used) {
  const Axis axis = line.axis;
  const float remaining = std::max(0.0f, mainOf(axis, own) - used);
  const MainAxisGaps gaps =
      spreadRemaining(line.options.mainAxisAlignment, remaining, kids.size(), line.options.spacing);
  const float lineCross = crossOf(axis, own);
  float position = gaps.leading;
  for (RenderBox* child : kids) {
    const float cross =
        crossOffset(line.options.crossAxisAlignment, lineCross, crossOf(axis, child->size()));
    child->setOffset(axis == Axis::horizontal ? Offset{position, cross} : Offset{cross, position});
    position += mainOf(axis, child->size()) + gaps.between;
  }
}

}  // namespace

void RenderFlex::performLayout() {
  const auto& [axis, options] = properties();
  const BoxConstraints& c = constraints();
  const bool horizontal = axis == Axis::horizontal;
  const float maxMain = horizontal ? c.maxWidth : c.maxHeight;
  const float minCross = horizontal ? c.minHeight : c.minWidth;
  const float maxCross = horizontal ? c.maxHeight : c.maxWidth;
  const bool canFlex = maxMain < kInfinity;
  // Stretched children fill a bounded cross axis; otherwise they take anything up to its max.
  const bool stretchTight =
      options.crossAxisAlignment == CrossAxisAlignment::stretch && maxCross < kInfinity;
  const CrossLimits cross{stretchTight ? maxCross : 0, maxCross};

  const auto& kids = children();
  const float spacing = spacingBetween(options.spacing, kids.size());
  LineExtent extent = measureInflexible(axis, kids, canFlex, cross);
  distributeFreeSpace(axis, kids, maxMain, spacing, cross, extent);

  const float used = extent.allocated + spacing;
  const float mainSize = options.mainAxisSize == MainAxisSize::max && canFlex ? maxMain : used;
  const float crossSize = std::max(stretchTight ? maxCross : extent.crossSize, minCross);
  setSize(horizontal ? Size{mainSize, crossSize} : Size{crossSize, mainSize});
  positionAlongMainAxis(properties(), kids, size(), used);
}

float RenderFlex::maxIntrinsicWidth() {
  const auto& kids = children();
  const auto& [axis, options] = properties();
  if (axis == Axis::vertical)
    return RenderBox::maxIntrinsicWidth();
  float total = spacingBetween(options.spacing, kids.size());
  for (RenderBox* child : kids)
    total += child->maxIntrinsicWidth();
  return total;
}

}  // namespace ui
