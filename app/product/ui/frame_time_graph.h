#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/product/logic/fps_meter.h"
#include "ui/core/geometry.h"
#include "ui/core/view.h"

namespace ui {
class PaintContext;
struct ThemeData;
}  // namespace ui

namespace app::product {

class AppStrings;
class FpsController;

// The vertical scale spans three expected intervals, so the expected one sits at a third of the
// height; a mark is late as the meter counts it late.
inline constexpr double kGraphScaleIntervals = 3;
inline constexpr double kGraphLateIntervals = FpsMeter::kLateIntervals;
inline constexpr float kGraphDashLength = 6;
inline constexpr float kGraphDashGap = 4;
// The cap drawn at the top of a mark the scale cuts.
inline constexpr float kGraphClipMarkerWidth = 6;
inline constexpr float kGraphClipMarkerHeight = 3;

struct FrameTimeGraphColors {
  ui::Color mark = 0;      // a frame on time
  ui::Color late = 0;      // a late frame, and the cap of one beyond the scale
  ui::Color expected = 0;  // the dashed line at the expected interval
  ui::Color baseline = 0;
  ui::Color own = 0;  // an interval the tool itself made long: never the display's fault
  bool operator==(const FrameTimeGraphColors&) const = default;
};

// Marks stand in slots of at least this many device pixels, and there are no more of them than
// this whatever the plot's size: each is a change the engine sorts out at every frame.
inline constexpr double kGraphMinSlotPixels = 3;
inline constexpr int kGraphMaxMarks = 200;

// How a plot is cut into slots: `count` slots of `pixels` device pixels, three seconds across.
struct GraphSlots {
  double pixels = 0;
  std::size_t count = 0;
  bool operator==(const GraphSlots&) const = default;
};
GraphSlots graphSlotsFor(float plotWidth, float devicePixelRatio);
// The slot a moment falls in: time itself picks it, so a slot keeps its place until the sweep
// comes round again three seconds later.
std::size_t graphSlotAt(std::int64_t timeUs, std::size_t count);
// The empty slots just ahead of the newest one, which show where the sweep writes.
std::size_t graphSweepGap(std::size_t count);

// The slots of a sweeping graph, kept between frames: each frame folds in only the frames that
// came since the last one, so its cost does not grow with what the graph shows. The slot the
// newest frame ended in is written, those the sweep passes on the way are cleared first: at each
// frame one or two slots change, the rest are drawn as they were.
class FrameTimeSweep {
 public:
  struct Slot {
    std::int64_t displayUs = 0;  // the longest of the display's intervals that ended here
    std::int64_t ownUs = 0;      // the longest of the tool's own that ended here
    std::int64_t spannedUs = 0;  // else: the interval of the frame whose wait spanned the slot
    bool spannedOwn = false;
    bool operator==(const Slot&) const = default;
  };

  // Brings the slots up to `samples` (oldest first, as the meter keeps them); starts over for
  // another number of slots, or when the stream started anew. True when what the slots show
  // changed: a frame that only matched its slot's longest leaves the drawing as it was.
  bool update(std::span<const FrameSample> samples, std::size_t count);
  void clear();

  std::size_t count() const { return slots_.size(); }
  const Slot& slot(std::size_t i) const { return slots_[i]; }
  // Whether slot `i` is in the gap ahead of the newest one, drawn empty.
  bool inGap(std::size_t i) const;

 private:
  // True when a slot, or where the sweep writes, changed.
  bool fold(const FrameSample& sample);
  Slot& at(std::int64_t absolute);

  std::vector<Slot> slots_;
  bool started_ = false;
  std::int64_t newestUs_ = 0;   // the last frame folded in
  std::int64_t writeSlot_ = 0;  // its slot, counted from time zero
};

// Paints the frame intervals of the last three seconds into `plot`: one mark per slot, a device
// pixel narrower than the slot, standing on the baseline; the sweep writes from left to right and
// starts again at the left, a small empty gap ahead of the newest mark. A slot shows the longest
// interval of the frames that ended in it (a late frame is never hidden by a neighbour), or,
// when none did, the interval of the frame that spanned it; only a frame's own slot carries the
// cap of an interval beyond the scale. The tool's own intervals are marks of their own colour,
// never late. `sweep` is kept by the caller, so a warm frame allocates nothing.
void paintFrameTimes(ui::PaintContext& context, const ui::Rect& plot,
                     std::span<const FrameSample> samples, double expectedUs,
                     float devicePixelRatio, const FrameTimeGraphColors& colors,
                     FrameTimeSweep& sweep);

// The last three seconds of frame intervals against the interval one refresh should take, with
// that interval's value beside its line. Recorded anew, without a rebuild, at each frame that
// changes what it shows; only the label is rebuilt, when its text changes. Shows nothing until
// the meter knows what to expect.
ui::AnyView frameTimeGraph(const FpsController& controller, const AppStrings& strings,
                           const ui::ThemeData& theme);

}  // namespace app::product
