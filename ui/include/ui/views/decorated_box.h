#pragma once

#include <optional>

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

struct LinearGradient {
  Alignment begin = Alignment::centerLeft();
  Alignment end = Alignment::centerRight();
  Color from = 0;
  Color to = 0;
  bool operator==(const LinearGradient&) const = default;
};

struct BorderSide {
  Color color = 0;
  float width = 1;
  bool operator==(const BorderSide&) const = default;
};

// How a box is painted behind its child: a fill (colour or gradient), a border drawn inside its
// edges, rounded corners.
struct BoxDecoration {
  std::optional<Color> color = {};
  std::optional<LinearGradient> gradient = {};  // wins over `color`
  std::optional<BorderSide> border = {};
  Radii radii = {};
  bool operator==(const BoxDecoration&) const = default;
};

void paintDecoration(PaintContext& context, const Rect& rect, const BoxDecoration& decoration);

class RenderDecoratedBox : public ConfiguredBox<BoxDecoration, RenderProxyBox> {
 public:
  using ConfiguredBox::ConfiguredBox;
  void paint(PaintContext& context, Offset origin) override;

 protected:
  void propertiesChanged(const BoxDecoration& /*old*/) override { markNeedsPaint(); }
  // A filled box hides what lies behind it.
  bool hitTestSelf(Offset /*position*/) override {
    return properties().color.has_value() || properties().gradient.has_value();
  }
};

class DecoratedBox : public BoxView<RenderDecoratedBox, SingleChildRenderView> {
 public:
  DecoratedBox(BoxDecoration decoration, AnyView child = nullptr)
      : BoxView(std::move(decoration), std::move(child)) {}
};

}  // namespace ui
