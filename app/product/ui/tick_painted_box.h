#pragma once

#include <memory>
#include <utility>

#include "app/product/di/fps_provider.h"
#include "state/subscription.h"
#include "ui/core/render_box.h"
#include "ui/core/render_view.h"

namespace app::product {

// A render box that paints the controller's latest figures, read while painting: each tick of
// the controller asks for it to be painted again, without a rebuild, when `changedByTick` says
// the drawing moved. New properties only change its looks. A TickPaintedView makes one.
template <class Look>
class TickPaintedBox : public ui::ConfiguredBox<Look> {
 public:
  using ui::ConfiguredBox<Look>::ConfiguredBox;

  // After a tick: whether what was painted is no longer what it would paint.
  virtual bool changedByTick() { return true; }
  void follow(state::Subscription ticks) { ticks_ = std::move(ticks); }

 protected:
  void propertiesChanged(const Look& /*old*/) override { this->markNeedsPaint(); }

 private:
  state::Subscription ticks_;
};

// Makes a TickPaintedBox from its look and has it follow the controller's ticks.
template <class Box, class Base = ui::RenderView>
class TickPaintedView : public ui::BoxView<Box, Base> {
 public:
  using ui::BoxView<Box, Base>::BoxView;

  std::unique_ptr<ui::RenderBox> createRenderBox(ui::BuildContext& context) const override {
    auto box = ui::BoxView<Box, Base>::createRenderBox(context);
    auto* painted = static_cast<Box*>(box.get());
    painted->follow(context.container().listen(fpsProvider, [painted] {
      if (painted->changedByTick())
        painted->markNeedsPaint();
    }));
    return box;
  }
};

}  // namespace app::product
