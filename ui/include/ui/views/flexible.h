#pragma once

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

// Whether a flexible child must fill its share (tight) or may be smaller (loose).
enum class FlexFit { tight, loose };

struct FlexData {
  int flex = 1;
  FlexFit fit = FlexFit::loose;
  bool operator==(const FlexData&) const = default;
};

class RenderFlexible : public RenderProxyBox {
 public:
  explicit RenderFlexible(FlexData data) : data_(data) {}
  void setData(FlexData data);
  const FlexData* flexData() const override { return &data_; }

 private:
  FlexData data_;
};

// A child of a row or column that takes a share of the free space, at most.
class Flexible : public SingleChildRenderView {
 public:
  explicit Flexible(AnyView child, int flex = 1, FlexFit fit = FlexFit::loose)
      : SingleChildRenderView(std::move(child)), data_{flex, fit} {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override;
  void updateRenderBox(BuildContext& context, RenderBox& box) const override;

 private:
  FlexData data_;
};

// A child of a row or column that fills a share of the free space.
class Expanded : public Flexible {
 public:
  explicit Expanded(AnyView child, int flex = 1)
      : Flexible(std::move(child), flex, FlexFit::tight) {}
};

}  // namespace ui
