#pragma once

#include <memory>

#include "ui/core/stateful_view.h"
#include "ui/core/view.h"

namespace app::product {

// Feeds the frame measurement from the runner while it is shown: each frame as it begins, with
// the engine's timing source and what the engine says of the frame, the display's account of the
// frames shown and its refreshes. The first frame measured is the one after it is shown, as for a
// ticker started then. Shows `child` unchanged.
class FrameFeed : public ui::StatefulView {
 public:
  explicit FrameFeed(ui::AnyView child) : child_(std::move(child)) {}

  const ui::AnyView& child() const { return child_; }
  std::unique_ptr<ui::ViewStateBase> createState() const override;

 private:
  ui::AnyView child_;
};

}  // namespace app::product
