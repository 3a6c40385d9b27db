#pragma once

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
// height; a frame that took more than one and a half is late.
inline constexpr double kGraphScaleIntervals = 3;
inline constexpr double kGraphLateIntervals = 1.5;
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
  bool operator==(const FrameTimeGraphColors&) const = default;
};

// Marks stand in slots of at least this many device pixels, and there are no more of them than
// this whatever the plot's size: each is a change the engine sorts out at every frame.
inline constexpr double kGraphMinSlotPixels = 3;
inline constexpr int kGraphMaxMarks = 200;

// Paints the frame intervals of the last window into `plot`: one mark per slot, a device pixel
// narrower than the slot, standing on the baseline, newest at the right edge. A slot shows the
// longest interval of the frames that ended in it (a late frame is never hidden by a
// neighbour), or, when none did, the interval of the frame after it, which spanned it; only a
// frame's own slot carries the cap of an interval beyond the scale. The tool's own intervals are
// left out, their slots filled like any other without a frame. `columns` is kept by the
// caller, so a warm frame allocates nothing.
void paintFrameTimes(ui::PaintContext& context, const ui::Rect& plot,
                     std::span<const FrameSample> samples, double expectedUs,
                     float devicePixelRatio, const FrameTimeGraphColors& colors,
                     std::vector<std::int64_t>& columns);

// The last three seconds of frame intervals against the interval one refresh should take, with
// that interval's value beside its line. Painted anew at every frame without a rebuild; only the
// label is rebuilt, when its text changes. Shows nothing until the meter knows what to expect.
ui::AnyView frameTimeGraph(const FpsController& controller, const AppStrings& strings,
                           const ui::ThemeData& theme);

}  // namespace app::product
