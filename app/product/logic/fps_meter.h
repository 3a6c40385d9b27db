#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace app::product {

// One presented frame: when it was seen and how long after the previous one (µs). An interval
// the tool itself made long (a relayout, a rebuild, a full repaint) is its own: kept in the
// window for its place in time, out of every figure.
struct FrameSample {
  std::int64_t timestampUs = 0;
  std::int64_t intervalUs = 0;
  bool toolsOwn = false;
  friend bool operator==(const FrameSample&, const FrameSample&) = default;
};

// Sliding three-second window of frame samples. Statistics are taken relative to a given
// "now" (the latest frame's timestamp), never the wall clock, and computed by a pass over the
// window: no running sums to drift.
//
// The tool's own intervals are cut out of the display's timeline: they count neither as frames
// nor as time, so the second the frames per second and the average look at reaches back past
// them by their length. A screen rebuilt at 60 Hz thus still reads 60, not 59, and its long
// interval is not the worst frame.
//
// Late frames are every late frame the window saw, the tool's own among them, which are also
// counted apart: what the user saw stutter is all there, and what the display did is the
// difference. Every other figure is the display's alone.
class FpsMeter {
 public:
  static constexpr std::int64_t kWindowUs = 3'000'000;
  static constexpr std::int64_t kSecondUs = 1'000'000;
  // A frame whose interval exceeds this many expected intervals is late.
  static constexpr double kLateIntervals = 1.5;

  FpsMeter();

  // `toolsOwn`: the interval ending now is the tool's own (see above).
  void addFrame(std::int64_t nowUs, bool toolsOwn = false);
  // A frame the display itself timed: shown at `shownUs`, `refreshes` refreshes after the one
  // before it. Each refresh that showed no new frame counts as late; with `refreshes` 0 (the
  // display did not say) the interval decides, as for addFrame.
  void addShownFrame(std::int64_t shownUs, std::uint32_t refreshes, bool toolsOwn = false);
  // The display's frames of the second before now: the newest, and those the middle of whose
  // interval is younger than a second (a steady 60 Hz reads 60 through jitter),
  // the tool's own intervals cut out of that second.
  int fpsAt(std::int64_t nowUs) const;
  // Mean interval of those samples in milliseconds; empty when there are none.
  std::optional<double> avgFrameMsAt(std::int64_t nowUs) const;
  // Longest of the display's intervals in the whole window in milliseconds; empty when there
  // are none.
  std::optional<double> worstFrameMs() const;
  // The frames whose interval exceeded 1.5 × the expected interval (or, where the display
  // counted its refreshes, each refresh that showed no new frame), since the last reset; the
  // tool's own included.
  int lateFrames() const { return lateFrames_; }
  // Those of lateFrames that ended one of the tool's own intervals.
  int ownLateFrames() const { return ownLateFrames_; }
  // The interval a frame should take: one refresh of the display when its rate is known
  // (`refreshHz` above 1), else the median interval of the last second. Applies to the frames
  // added from now on.
  void setRefreshRate(double refreshHz);
  // The expected interval the next frame is judged by (µs); empty while nothing tells it.
  std::optional<double> expectedIntervalUs() const;
  void reset();

  const std::vector<FrameSample>& samples() const { return samples_; }
  std::optional<std::int64_t> lastTimestampUs() const { return lastTimestampUs_; }

 private:
  // Adds the sample, counting it late by its interval when asked; false for the first frame and
  // when time went backwards and the stream restarted instead.
  bool record(std::int64_t nowUs, bool judgeByInterval, bool toolsOwn);
  void countLate(std::uint64_t frames, bool toolsOwn);
  // Calls `use` with each of the display's samples of the second before now, newest first.
  template <class Use>
  void forLastSecond(std::int64_t nowUs, Use use) const;

  // Contiguous storage: once the window is full, trimming and appending reuse the capacity,
  // so a steady stream of frames allocates nothing.
  std::vector<FrameSample> samples_;
  std::optional<std::int64_t> lastTimestampUs_;
  std::optional<double> refreshIntervalUs_;
  int lateFrames_ = 0;
  int ownLateFrames_ = 0;
  // For the median: the last second's intervals, in storage kept between frames.
  mutable std::vector<std::int64_t> scratch_;
};

}  // namespace app::product
