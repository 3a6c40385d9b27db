#pragma once

#include <cstdint>
#include <string>

#include "ui/core/stateful_view.h"

namespace ui {

// Shows `message` in a small label below its child once the pointer has rested on the child
// for the hover delay (counted in frame time), inside the window; hides it when the pointer
// leaves or presses. The label is centred on a small child, and on the pointer over a wide one.
class Tooltip : public StatefulView {
 public:
  static constexpr std::int64_t kHoverDelayUs = 500'000;
  // Between the child's lower edge and the label.
  static constexpr float kGap = 4;
  // Over a child wider than this, a label centred on the child could appear far from the pointer.
  static constexpr float kWideTarget = 96;

  Tooltip(std::string message, AnyView child)
      : message_(std::move(message)), child_(std::move(child)) {}

  const std::string& message() const { return message_; }
  const AnyView& child() const { return child_; }
  std::unique_ptr<ViewStateBase> createState() const override;

 private:
  std::string message_;
  AnyView child_;
};

}  // namespace ui
