#pragma once

#include <functional>

#include "ui/core/geometry.h"
#include "ui/core/stateless_view.h"

namespace ui {

// Covers everything below a pop-up or dialog: takes every pointer event, shows `color` (often
// transparent) and calls `onDismiss` when pressed.
class ModalBarrier : public StatelessView {
 public:
  ModalBarrier(Color color, std::function<void()> onDismiss)
      : color_(color), onDismiss_(std::move(onDismiss)) {}
  AnyView build(BuildContext& context) const override;

 private:
  Color color_;
  std::function<void()> onDismiss_;
};

}  // namespace ui
