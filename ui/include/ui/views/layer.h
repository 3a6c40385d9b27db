#pragma once

#include <string>

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

class RenderLayer : public RenderProxyBox {
 public:
  explicit RenderLayer(std::string key) : key_(std::move(key)) {}
  void setKey(std::string key) { setPaintProperty(key_, std::move(key)); }
  void paint(PaintContext& context, Offset origin) override;

 private:
  std::string key_;
};

// Paints its child as a separate layer carrying `key`, which the engine can capture alone.
class Layer : public SingleChildRenderView {
 public:
  Layer(std::string key, AnyView child)
      : SingleChildRenderView(std::move(child)), layerKey_(std::move(key)) {}
  std::unique_ptr<RenderBox> createRenderBox(BuildContext& context) const override;
  void updateRenderBox(BuildContext& context, RenderBox& box) const override;

 private:
  std::string layerKey_;
};

}  // namespace ui
