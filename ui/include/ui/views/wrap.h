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
class RenderWrap : public RenderBox {
 public:
  explicit RenderWrap(WrapOptions options) : options_(options) {}
  void setOptions(WrapOptions options) { setProperty(options_, options); }
  float maxIntrinsicWidth() override;

 protected:
  void performLayout() override;

 private:
  WrapOptions options_;
};

class Wrap : public MultiChildRenderView {
 public:
  explicit Wrap(ViewList children, WrapOptions options = {})
      : MultiChildRenderView(std::move(children)), options_(options) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override;
  void updateRenderBox(BuildContext& context, RenderBox& box) const override;

 private:
  WrapOptions options_;
};

}  // namespace ui
