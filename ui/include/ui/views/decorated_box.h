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

class RenderDecoratedBox : public RenderProxyBox {
 public:
  explicit RenderDecoratedBox(BoxDecoration decoration) : decoration_(std::move(decoration)) {}
  void setDecoration(BoxDecoration decoration) {
    setPaintProperty(decoration_, std::move(decoration));
  }
  void paint(PaintContext& context, Offset origin) override;

 protected:
  // A filled box hides what lies behind it.
  bool hitTestSelf(Offset /*position*/) override {
    return decoration_.color.has_value() || decoration_.gradient.has_value();
  }

 private:
  BoxDecoration decoration_;
};

class DecoratedBox : public SingleChildRenderView {
 public:
  DecoratedBox(BoxDecoration decoration, AnyView child = nullptr)
      : SingleChildRenderView(std::move(child)), decoration_(std::move(decoration)) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override;
  void updateRenderBox(BuildContext& context, RenderBox& box) const override;

 private:
  BoxDecoration decoration_;
};

}  // namespace ui
