#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "app/product/logic/fps_controller.h"
#include "app/product/logic/frame_log.h"
#include "app/product/logic/rate_estimator.h"
#include "app/product/logic/rate_verdict.h"
#include "app/product/logic/timing_source.h"

namespace app::product {

// The one path of a frame's time into the figures, and the one place that decides what reaches
// them. Fed once per frame from the runner's frame stream, and, while the display times the
// frames or its refreshes, by the display's own times; it drives the frame-rate controller (its
// ticks, late frames and graph) and the rate estimator. The screens only read it.
//
// The controller's ticks count from the first frame measured (the motion follows them). The
// tool's own frames, marked by the app (markOwnFrame) or by the engine, stay out of the meter's
// figures whichever times reach it, but for the late frames, where they are counted apart. The
// estimator takes the source's times: the refreshes while the vertical blanks time them, the frames
// shown while the display does, else the frames as they begin. Where the source counts the
// refreshes, a long frame of the tool's own is only a gap and its time is used; without counts a
// frame ending one of the tool's own intervals is left out, as its time need not fall on a refresh.
class FrameMeasurement {
 public:
  explicit FrameMeasurement(FpsController& fps, std::unique_ptr<FrameLog> log = nullptr);

  // A frame begins at `frameTimeUs` (the pacing signal's time); `enginesOwn`: the interval that
  // ends here is the engine's own doing.
  void frameBegan(std::int64_t frameTimeUs, bool enginesOwn);
  // The display showed a frame, `refreshes` after the one before (0: not said).
  void frameShown(std::int64_t shownUs, std::uint32_t refreshes);
  // The display began a refresh, `refreshes` after the one before told (0: not said).
  void displayRefreshed(std::int64_t refreshUs, std::uint32_t refreshes);
  // The frame begun last is the tool's own: made long by its own work (the whole screen
  // rebuilt, relaid out or repainted). Every interval that overlaps it, up to the next frame, by
  // the ticks or by the display's own timing, stays out of the figures.
  void markOwnFrame();
  // Where the times come from now; a change starts the figures afresh.
  void setSource(TimingSource source);
  // Starts the figures and the estimate afresh: a reset, a new mode or monitor. The first
  // interval after it is the tool's own, since the frame that shows it is rebuilt for it.
  void restart();

  TimingSource source() const { return source_; }
  // The estimate of the rate so far, settled or not (see kSettledMarginHz).
  std::optional<RateEstimate> estimate() const { return estimator_.estimate(); }
  // The verdict against the mode's exact rate `modeHz` (0: not known).
  RateVerdict verdict(double modeHz) const { return judgeRate(estimate(), modeHz, source_); }

 private:
  // One of the tool's own frames on the frames' clock: from its start to the frame after it.
  struct OwnSpan {
    std::int64_t beginUs = 0;
    std::int64_t endUs = std::numeric_limits<std::int64_t>::max();  // open until the next frame
  };
  void addSpan(OwnSpan span);
  // Whether the interval from `fromUs` to `toUs` overlaps one of the tool's own frames.
  bool overlapsOwn(std::optional<std::int64_t> fromUs, std::int64_t toUs) const;
  // The meter's newest time on the frames' clock.
  std::optional<std::int64_t> meterLastUs() const;
  // A time for the log, `own` when it ends one of the tool's own intervals, and for the
  // estimate when `estimate`.
  void use(std::int64_t timeUs, std::uint32_t refreshes, bool own, bool estimate);

  FpsController& fps_;
  std::unique_ptr<FrameLog> log_;
  RateEstimator estimator_;
  TimingSource source_ = TimingSource::timer;
  std::optional<std::int64_t> startUs_;
  std::optional<std::int64_t> lastFrameUs_;
  // The latest spans, newest last: the display's account of a frame comes a few refreshes after
  // it began, so a span is kept until later ones push it out.
  std::array<OwnSpan, 4> ownSpans_{};
  std::size_t ownSpanCount_ = 0;
  bool ownFromNextFrame_ = false;
};

}  // namespace app::product
