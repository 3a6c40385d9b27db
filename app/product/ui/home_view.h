#pragma once

#include "ui/core/stateless_view.h"

namespace app::product {

// The product's one screen: the control panel, a divider and the motion test inside the shell,
// painted as a layer that can be captured on its own.
class VelistoHome : public ui::StatelessView {
 public:
  ui::AnyView build(ui::BuildContext& context) const override;
};

// The left column: the display's mode and offered rates, the measured figures with the measured
// rate and its verdict, advice, and the reset and copy buttons. Only the measured figures follow
// the frames.
class ControlPanel : public ui::StatelessView {
 public:
  static constexpr float kWidth = 340;
  static constexpr float kMargin = 16;

  ui::AnyView build(ui::BuildContext& context) const override;
};

}  // namespace app::product
