#pragma once

#include <cstdint>
#include <memory>

#include "ui/core/stateful_view.h"

namespace app::product {

// Where the two gliding bars stand, in the inner area of the motion test, at a frame time.
struct VsyncBars {
  float horizontalLeft = 0;
  float verticalTop = 0;
  bool operator==(const VsyncBars&) const = default;
};

inline constexpr std::int64_t kMotionPeriodUs = 2'400'000;
inline constexpr float kBarLength = 128;
inline constexpr float kBarThickness = 32;
// The motion area's frame stands this far inside the room it is given.
inline constexpr float kMotionAreaMargin = 24;

// Positions come from the frame time alone, so a dropped frame shows as a jump, never as a
// slow-down.
VsyncBars vsyncBarsAt(std::int64_t nowUs, float width, float height);

// The motion test: owns the one ticker that feeds the frame-rate controller and draws two bars
// gliding with a fixed period, the measured rate, the graph of the last frame times (where
// there is room for it) and a hint.
class VsyncArea : public ui::StatefulView {
 public:
  std::unique_ptr<ui::ViewStateBase> createState() const override;
};

}  // namespace app::product
