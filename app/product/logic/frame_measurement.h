#pragma once

#include <cstdint>
#include <optional>

#include "app/product/logic/fps_controller.h"
#include "app/product/logic/rate_estimator.h"
#include "app/product/logic/rate_verdict.h"
#include "app/product/logic/timing_source.h"

namespace app::product {

// The one path of a frame's time into the figures. Fed once per frame from the runner's frame
// stream, and, while the display times the frames or its refreshes, by the display's own times;
// it drives the frame-rate controller (its ticks, late frames and graph) and the rate estimator.
// The screens only read it.
class FrameMeasurement {
 public:
  explicit FrameMeasurement(FpsController& fps);

  // A frame begins at `frameTimeUs` (the pacing signal's time); `enginesOwn`: the interval that
  // ends here is the engine's own doing.
  void frameBegan(std::int64_t frameTimeUs, bool enginesOwn);
  // The display showed a frame, `refreshes` after the one before (0: not said).
  void frameShown(std::int64_t shownUs, std::uint32_t refreshes);
  // The display began a refresh, `refreshes` after the one before told (0: not said).
  void displayRefreshed(std::int64_t refreshUs, std::uint32_t refreshes);
  // Where the times come from now; a change starts the figures afresh.
  void setSource(TimingSource source);
  // Starts the figures and the estimate afresh: a reset, a new mode or monitor.
  void restart();

  TimingSource source() const { return source_; }
  // The estimate of the rate so far, settled or not (see kSettledMarginHz).
  std::optional<RateEstimate> estimate() const { return estimator_.estimate(); }
  // The verdict against the mode's exact rate `modeHz` (0: not known).
  RateVerdict verdict(double modeHz) const { return judgeRate(estimate(), modeHz, source_); }

 private:
  FpsController& fps_;
  RateEstimator estimator_;
  TimingSource source_ = TimingSource::timer;
  std::optional<std::int64_t> startUs_;
};

}  // namespace app::product
