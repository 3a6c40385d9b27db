#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

struct WrapOptions {
  // Between neighbours on a line.
  float spacing = 0;
  // Between lines.
  float runSpacing = 0;
  bool operator==(const WrapOptions&) const = default;
};

// Children left to right, starting a new line when the next one does not fit.
class RenderWrap : public ConfiguredBox<WrapOptions> {
 public:
  using ConfiguredBox::ConfiguredBox;
  float maxIntrinsicWidth() override;

 protected:
  void performLayout() override;
};

class Wrap : public BoxView<RenderWrap, MultiChildRenderView> {
 public:
  explicit Wrap(ViewList children, WrapOptions options = {})
      : BoxView(options, std::move(children)) {}
};

}  // namespace ui
