/*
 * Lays the row out in two passes: the children's natural widths choose the form, then the first
 * button is laid out again at its final width. The choice is stored in compact_ and stacked_. From
 * there showsChild reads which form of the second button is in use, and a later layout with
 * holdForm set takes it over instead of choosing anew.
 */
#include "app/product/ui/button_row.h"

#include <algorithm>

namespace app::product {

bool RenderButtonRow::showsChild(const ui::RenderBox& child) const {
  const auto& kids = children();
  if (kids.size() != 3)
    return true;
  // The first button shows in either form; of the other two, exactly one does.
  return &child == kids[0] || &child == (compact_ ? kids[2] : kids[1]);
}

void RenderButtonRow::performLayout() {
  const ui::BoxConstraints& c = constraints();
  const auto& kids = children();
  if (kids.size() != 3) {
    setSize(c.smallest());
    return;
  }
  ui::RenderBox& first = *kids[0];
  ui::RenderBox& labelled = *kids[1];
  ui::RenderBox& icon = *kids[2];
  const float width = c.hasBoundedWidth() ? c.maxWidth : c.minWidth;
  const float spacing = properties().spacing;
  const ui::BoxConstraints loose{0, width, 0, ui::kInfinity};
  // Both at their natural widths first: the labels are whole only if they fit side by side.
  first.layout(loose);
  labelled.layout(loose);
  icon.layout(loose);
  // With 300 of width, 8 of spacing and natural widths of 200, 120 and 40, the icon fits (248), so
  // nothing is stacked, but the label does not (328), so the row turns compact and the first
  // button gets 252.
  const bool stacked =
      properties().holdForm ? stacked_ : first.size().width + spacing + icon.size().width > width;
  if (stacked) {
    layoutStacked(width, properties().holdForm ? compact_ : labelled.size().width > width);
    return;
  }
  stacked_ = false;
  const bool compact = properties().holdForm
                           ? compact_
                           : first.size().width + spacing + labelled.size().width > width;
  // A held label may have outgrown its place, so it is laid out again in what the first button's
  // natural width leaves, never below 0.
  if (!compact && properties().holdForm &&
      first.size().width + spacing + labelled.size().width > width)
    labelled.layout({0, std::max(0.0f, width - spacing - first.size().width), 0, ui::kInfinity});
  if (compact != compact_) {
    compact_ = compact;
    // The size may be the same as before, yet another child is now the one shown.
    markNeedsPaint();
  }
  ui::RenderBox& second = compact_ ? icon : labelled;
  const float firstWidth = std::max(0.0f, width - spacing - second.size().width);
  first.layout({firstWidth, firstWidth, 0, ui::kInfinity});
  const float height = std::max(first.size().height, second.size().height);
  first.setOffset({0, (height - first.size().height) / 2});
  const float x = firstWidth + spacing;
  // Both forms get their place, though only one is shown.
  labelled.setOffset({x, (height - labelled.size().height) / 2});
  icon.setOffset({x, (height - icon.size().height) / 2});
  setSize({width, height});
}

void RenderButtonRow::layoutStacked(float width, bool compact) {
  const auto& kids = children();
  ui::RenderBox& first = *kids[0];
  ui::RenderBox& labelled = *kids[1];
  ui::RenderBox& icon = *kids[2];
  if (compact != compact_ || !stacked_) {
    compact_ = compact;
    stacked_ = true;
    markNeedsPaint();
  }
  first.layout({width, width, 0, ui::kInfinity});
  // Reached when a held form keeps a label wider than the row; a label chosen here by its width
  // already fits.
  if (!compact_ && labelled.size().width > width)
    labelled.layout({0, width, 0, ui::kInfinity});
  ui::RenderBox& second = compact_ ? icon : labelled;
  const float y = first.size().height + properties().spacing;
  first.setOffset({0, 0});
  labelled.setOffset({0, y});
  icon.setOffset({0, y});
  setSize({width, y + second.size().height});
}

}  // namespace app::product
