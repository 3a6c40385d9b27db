#include "ui/material/divider.h"

#include "ui/core/paint_context.h"
#include "ui/core/render_view.h"
#include "ui/material/theme.h"

namespace ui {
namespace {

// Takes `space` across its axis and all the room along it, with a line through the middle.
class DividerBox : public RenderBox {
 public:
  DividerBox(bool vertical, float space, float thickness, Color color)
      : vertical_(vertical), space_(space), thickness_(thickness), color_(color) {}
  void set(float space, float thickness, Color color) {
    setProperty(space_, space);
    setPaintProperty(thickness_, thickness);
    setPaintProperty(color_, color);
  }
  void paint(PaintContext& context, Offset origin) override {
    if (thickness_ <= 0)
      return;
    const Size s = size();
    const Rect line =
        vertical_ ? Rect{origin.x + (s.width - thickness_) / 2, origin.y, thickness_, s.height}
                  : Rect{origin.x, origin.y + (s.height - thickness_) / 2, s.width, thickness_};
    context.fillRRect(line, {}, color_);
  }
  float maxIntrinsicWidth() override { return vertical_ ? space_ : 0; }

 protected:
  void performLayout() override {
    const BoxConstraints& c = constraints();
    setSize(vertical_ ? Size{space_, c.biggest().height} : Size{c.biggest().width, space_});
  }

 private:
  bool vertical_;
  float space_;
  float thickness_;
  Color color_;
};

class DividerLine : public RenderView {
 public:
  DividerLine(bool vertical, float space, float thickness, Color color)
      : vertical_(vertical), space_(space), thickness_(thickness), color_(color) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext&) const override {
    return std::make_unique<DividerBox>(vertical_, space_, thickness_, color_);
  }
  void updateRenderBox(BuildContext&, RenderBox& box) const override {
    static_cast<DividerBox&>(box).set(space_, thickness_, color_);
  }

 private:
  bool vertical_;
  float space_;
  float thickness_;
  Color color_;
};

AnyView divider(BuildContext& context, const DividerOptions& o, bool vertical) {
  const DividerTheme& theme = Theme::of(context).divider;
  return DividerLine(vertical, o.space.value_or(theme.space), o.thickness.value_or(theme.thickness),
                     o.color.value_or(theme.color));
}

}  // namespace

AnyView HorizontalDivider::build(BuildContext& context) const {
  return divider(context, options_, false);
}

AnyView VerticalDivider::build(BuildContext& context) const {
  return divider(context, options_, true);
}

}  // namespace ui
