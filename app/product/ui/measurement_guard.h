#pragma once

#include <memory>

#include "ui/core/stateful_view.h"
#include "ui/core/view.h"

namespace app::product {

// Keeps what the screen shows about the display true while the program runs: the frame
// measurement is fed from the frames (see FrameFeed). When the platform reports a new display
// mode, the display is queried again and the measurement starts afresh, since its samples
// describe the old mode. A frame that rebuilds, relays out or repaints the whole
// screen (a new language, theme, each frame of the theme's blend, a new window size or scale)
// is marked as the tool's own, so its long interval never reads as the display's stutter.
// Shows `child` unchanged.
class MeasurementGuard : public ui::StatefulView {
 public:
  explicit MeasurementGuard(ui::AnyView child) : child_(std::move(child)) {}

  const ui::AnyView& child() const { return child_; }
  std::unique_ptr<ui::ViewStateBase> createState() const override;

 private:
  ui::AnyView child_;
};

}  // namespace app::product
