/*
 * Draws a line centred in a strip of space, horizontally or vertically. Both views go through
 * divider(), which fills unset options from the theme and hands the result to a render box. When
 * the properties change, that box asks for a new layout or just a repaint, depending on which of
 * them differ.
 */
#include "ui/material/divider.h"

#include "ui/core/paint_context.h"
#include "ui/core/render_view.h"
#include "ui/material/theme.h"

namespace ui {
namespace {

struct DividerLine {
  bool vertical = false;
  float space = 0;
  float thickness = 0;
  Color color = 0;
  bool operator==(const DividerLine&) const = default;
};

// Takes `space` across its axis and all the room along it, with a line through the middle.
class DividerBox : public ConfiguredBox<DividerLine> {
 public:
  using ConfiguredBox::ConfiguredBox;
  void paint(PaintContext& context, Offset origin) override {
    const auto& [vertical, space, thickness, color] = properties();
    if (thickness <= 0)
      return;
    const Size s = size();
    const Rect line =
        vertical ? Rect{origin.x + (s.width - thickness) / 2, origin.y, thickness, s.height}
                 : Rect{origin.x, origin.y + (s.height - thickness) / 2, s.width, thickness};
    context.fillRRect(line, {}, color);
  }
  // A horizontal divider asks for no width of its own, so it does not widen a parent that sizes
  // itself by its children's intrinsic widths.
  float maxIntrinsicWidth() override { return properties().vertical ? properties().space : 0; }

 protected:
  void performLayout() override {
    const Size room = constraints().biggest();
    const float space = properties().space;
    setSize(properties().vertical ? Size{space, room.height} : Size{room.width, space});
  }
  void propertiesChanged(const DividerLine& old) override {
    const DividerLine& now = properties();
    // The size depends on space and direction alone; thickness and color affect only what is
    // painted.
    if (now.space != old.space || now.vertical != old.vertical)
      markNeedsLayout();
    if (now.thickness != old.thickness || now.color != old.color)
      markNeedsPaint();
  }
};

AnyView divider(BuildContext& context, const DividerOptions& o, bool vertical) {
  const DividerTheme& theme = Theme::of(context).divider;
  return BoxView<DividerBox>({vertical, o.space.value_or(theme.space),
                              o.thickness.value_or(theme.thickness),
                              o.color.value_or(theme.color)});
}

}  // namespace

AnyView HorizontalDivider::build(BuildContext& context) const {
  return divider(context, options_, false);
}

AnyView VerticalDivider::build(BuildContext& context) const {
  return divider(context, options_, true);
}

}  // namespace ui
