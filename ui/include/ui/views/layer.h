#pragma once

#include <string>

#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace ui {

// Properties: the layer's key.
class RenderLayer : public ConfiguredBox<std::string, RenderProxyBox> {
 public:
  using ConfiguredBox::ConfiguredBox;
  void paint(PaintContext& context, Offset origin) override;

 protected:
  void propertiesChanged(const std::string& /*old*/) override { markNeedsPaint(); }
};

// Paints its child as a separate layer carrying `key`, which the engine can capture alone.
class Layer : public BoxView<RenderLayer, SingleChildRenderView> {
 public:
  Layer(std::string key, AnyView child) : BoxView(std::move(key), std::move(child)) {}
};

}  // namespace ui
