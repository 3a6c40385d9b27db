#pragma once

#include <optional>

#include "ui/core/geometry.h"
#include "ui/core/stateful_view.h"

namespace ui {

struct ProgressIndicatorOptions {
  // The indicator fills the box it is given; this is its size where the box leaves it free.
  float size = 40;
  float strokeWidth = 4;
  std::optional<Color> color = {};  // the theme's primary colour when unset
};

// An indeterminate circular progress indicator: an arc that grows, shrinks and turns.
class CircularProgressIndicator : public StatefulView {
 public:
  explicit CircularProgressIndicator(ProgressIndicatorOptions options = {}) : options_(options) {}
  const ProgressIndicatorOptions& options() const { return options_; }
  std::unique_ptr<ViewStateBase> createState() const override;

 private:
  ProgressIndicatorOptions options_;
};

// Where the arc is `elapsedUs` into the animation: start and sweep in radians, clockwise.
struct ArcPhase {
  float start;
  float sweep;
  bool operator==(const ArcPhase&) const = default;
};
ArcPhase indeterminateArc(std::int64_t elapsedUs);

}  // namespace ui
