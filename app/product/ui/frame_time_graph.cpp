#include "app/product/ui/frame_time_graph.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/core/text/format_frame_ms.h"
#include "app/product/di/fps_provider.h"
#include "app/product/l10n/app_strings.h"
#include "app/product/ui/tick_painted_box.h"
#include "ui/core/paint_context.h"
#include "ui/core/render_view.h"
#include "ui/core/runner.h"
#include "ui/core/selector.h"
#include "ui/material/theme_data.h"
#include "ui/views/repaint_boundary.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"

namespace app::product {

namespace {

// Slots counted from time zero: the sweep's position is this modulo the number of slots.
std::int64_t absoluteSlot(std::int64_t timeUs, std::size_t count) {
  const std::int64_t scaled = timeUs * static_cast<std::int64_t>(count);
  const std::int64_t slot = scaled / FpsMeter::kWindowUs;
  return scaled % FpsMeter::kWindowUs < 0 ? slot - 1 : slot;
}

std::size_t positionOf(std::int64_t absolute, std::size_t count) {
  const auto n = static_cast<std::int64_t>(count);
  return static_cast<std::size_t>(((absolute % n) + n) % n);
}

}  // namespace

GraphSlots graphSlotsFor(float plotWidth, float devicePixelRatio) {
  const float ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  const double deviceWidth = static_cast<double>(plotWidth) * ratio;
  if (!(deviceWidth > 0))
    return {};
  const double pixels =
      std::max(kGraphMinSlotPixels, std::ceil(deviceWidth / static_cast<double>(kGraphMaxMarks)));
  return {pixels, static_cast<std::size_t>(std::max(1.0, std::floor(deviceWidth / pixels)))};
}

std::size_t graphSlotAt(std::int64_t timeUs, std::size_t count) {
  return count == 0 ? 0 : positionOf(absoluteSlot(timeUs, count), count);
}

std::size_t graphSweepGap(std::size_t count) {
  // A few slots: wide enough to see where the sweep is, little of the three seconds lost to it.
  return std::min(count / 2, std::max<std::size_t>(2, count / 40));
}

void FrameTimeSweep::clear() {
  std::fill(slots_.begin(), slots_.end(), Slot{});
  started_ = false;
}

FrameTimeSweep::Slot& FrameTimeSweep::at(std::int64_t absolute) {
  return slots_[positionOf(absolute, slots_.size())];
}

bool FrameTimeSweep::inGap(std::size_t i) const {
  const std::size_t count = slots_.size();
  if (!started_ || count == 0)
    return false;
  const std::size_t ahead = (i + count - positionOf(writeSlot_, count)) % count;
  return ahead >= 1 && ahead <= graphSweepGap(count);
}

bool FrameTimeSweep::update(std::span<const FrameSample> samples, std::size_t count) {
  bool changed = false;
  if (count != slots_.size()) {
    slots_.assign(count, Slot{});
    started_ = false;
    changed = true;
  }
  if (count == 0 || samples.empty()) {
    changed = changed || started_;
    clear();
    return changed;
  }
  // Time went back or every frame is new: the meter started over, or the graph was not drawn
  // for longer than it shows. Either way the meter's window is all there is.
  if (started_ &&
      (samples.back().timestampUs < newestUs_ || samples.front().timestampUs > newestUs_)) {
    clear();
    changed = true;
  }
  std::size_t first = 0;
  if (started_) {
    first = samples.size();
    while (first > 0 && samples[first - 1].timestampUs > newestUs_)
      --first;
  }
  for (std::size_t i = first; i < samples.size(); ++i)
    changed = fold(samples[i]) || changed;
  return changed;
}

bool FrameTimeSweep::fold(const FrameSample& sample) {
  const auto count = static_cast<std::int64_t>(slots_.size());
  const std::int64_t slot = absoluteSlot(sample.timestampUs, slots_.size());
  bool changed = false;
  if (!started_) {
    started_ = true;
    writeSlot_ = slot;
    changed = true;
  } else if (slot > writeSlot_) {
    // What the sweep passes held frames of three seconds ago; the slots between the last frame
    // and this one lie inside this frame's interval.
    const std::int64_t from = std::max(writeSlot_ + 1, slot - count + 1);
    for (std::int64_t s = from; s < slot; ++s)
      at(s) = Slot{0, 0, sample.intervalUs, sample.toolsOwn};
    at(slot) = Slot{};
    writeSlot_ = slot;
    changed = true;
  }
  newestUs_ = sample.timestampUs;
  Slot& own = at(slot);
  std::int64_t& longest = sample.toolsOwn ? own.ownUs : own.displayUs;
  if (sample.intervalUs > longest) {
    longest = sample.intervalUs;
    changed = true;
  }
  return changed;
}

void paintFrameTimes(ui::PaintContext& context, const ui::Rect& plot,
                     std::span<const FrameSample> samples, double expectedUs,
                     float devicePixelRatio, const FrameTimeGraphColors& colors,
                     FrameTimeSweep& sweep) {
  const float bottom = plot.y + plot.height;
  const float right = plot.x + plot.width;
  if (plot.width <= 0 || plot.height <= 0)
    return;
  context.line({plot.x, bottom}, {right, bottom}, colors.baseline, 1);
  if (!(expectedUs > 0))
    return;

  // Slots of a few device pixels: at 144 Hz and above three seconds are more frames than a plot
  // has pixels. A slot's mark leaves one pixel free, so neighbours stay apart.
  const float ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  const GraphSlots slots = graphSlotsFor(plot.width, ratio);
  sweep.update(samples, slots.count);

  const double scaleUs = kGraphScaleIntervals * expectedUs;
  const double lateUs = kGraphLateIntervals * expectedUs;
  // Square-cornered fills rather than strokes: the rasteriser's cheapest shape. In the order of
  // the slots, so a slot drawn as before stays the same command after the same one.
  const auto step = static_cast<float>(slots.pixels) / ratio;
  const float markWidth = static_cast<float>(slots.pixels - 1) / ratio;
  for (std::size_t i = 0; i < sweep.count(); ++i) {
    if (sweep.inGap(i))
      continue;
    const FrameTimeSweep::Slot& slot = sweep.slot(i);
    std::int64_t intervalUs = 0;
    ui::Color color = colors.mark;
    bool ended = true;  // a frame ended here: only then may the slot carry a cap
    if (static_cast<double>(slot.displayUs) > lateUs) {
      intervalUs = slot.displayUs;
      color = colors.late;
    } else if (slot.ownUs > slot.displayUs) {
      intervalUs = slot.ownUs;
      color = colors.own;
    } else if (slot.displayUs > 0) {
      intervalUs = slot.displayUs;
    } else if (slot.spannedUs > 0) {
      intervalUs = slot.spannedUs;
      ended = false;
      if (slot.spannedOwn)
        color = colors.own;
      else if (static_cast<double>(intervalUs) > lateUs)
        color = colors.late;
    } else {
      continue;
    }
    const auto interval = static_cast<double>(intervalUs);
    const bool clipped = interval > scaleUs;
    const float x = plot.x + static_cast<float>(i) * step;
    const float height =
        clipped ? plot.height : static_cast<float>(plot.height * interval / scaleUs);
    context.fillRRect({x, bottom - height, markWidth, height}, {}, color);
    if (clipped && ended)
      context.fillRRect({x + markWidth / 2 - kGraphClipMarkerWidth / 2, plot.y,
                         kGraphClipMarkerWidth, kGraphClipMarkerHeight},
                        ui::Radii::all(kGraphClipMarkerHeight / 2), color);
  }

  // Over the marks, so the line stays readable where frames reach it.
  const float lineY = bottom - plot.height / static_cast<float>(kGraphScaleIntervals);
  for (int dash = 0;; ++dash) {
    const float start = plot.x + static_cast<float>(dash) * (kGraphDashLength + kGraphDashGap);
    if (start >= right)
      break;
    context.line({start, lineY}, {std::min(start + kGraphDashLength, right), lineY},
                 colors.expected, 1);
  }
}

namespace {

constexpr float kLabelGap = 8;

struct GraphLook {
  const FpsController* controller = nullptr;
  FrameTimeGraphColors colors;
  bool operator==(const GraphLook&) const = default;
};

// The plot on the left, its one child (the label) on the right, centred on the dashed line.
// Each tick folds the new frames into the slots and asks for a new recording only when what
// they show changed: at high rates most frames only repeat their slot's longest interval.
class RenderFrameTimeGraph : public TickPaintedBox<GraphLook> {
 public:
  using TickPaintedBox::TickPaintedBox;

  // Left out where it does not fit: nothing to record.
  bool changedByTick() override { return shown() && advance(); }

  void paint(ui::PaintContext& context, ui::Offset origin) override {
    const auto& [controller, colors] = properties();
    const FpsMeter& meter = controller->meter();
    const std::optional<double> expected = meter.expectedIntervalUs();
    paintedExpected_ = expected;
    const ui::Rect plot{origin.x, origin.y, plotWidth(), size().height};
    paintFrameTimes(context, plot, meter.samples(), expected.value_or(0), ratio(), colors, sweep_);
    if (expected && child() != nullptr)
      paintChild(context, *child(), origin + child()->offset());
  }

 protected:
  void performLayout() override {
    setSize(constraints().biggest());
    RenderBox* label = child();
    // Left out, the label would only be shaped into no room.
    if (label == nullptr || !shown())
      return;
    const ui::Size own = size();
    label->layout(ui::BoxConstraints::loose({own.width / 2, own.height}));
    const float lineY = own.height * static_cast<float>(1 - 1 / kGraphScaleIntervals);
    label->setOffset({own.width - label->size().width,
                      std::clamp(lineY - label->size().height / 2, 0.0f,
                                 std::max(0.0f, own.height - label->size().height))});
  }

 private:
  bool shown() const { return size().width > 0 && size().height > 0; }
  // After a tick: whether the drawing is no longer what was recorded.
  bool advance() {
    const FpsMeter& meter = properties().controller->meter();
    const std::optional<double> expected = meter.expectedIntervalUs();
    const bool expectedChanged = expected != paintedExpected_;
    if (!expected)
      return expectedChanged;
    const bool slotsChanged =
        sweep_.update(meter.samples(), graphSlotsFor(plotWidth(), ratio()).count);
    return slotsChanged || expectedChanged;
  }

  float ratio() const { return runner() != nullptr ? runner()->media().devicePixelRatio : 1; }
  float plotWidth() const {
    const float labelWidth = child() != nullptr ? child()->size().width : 0;
    return std::max(0.0f, size().width - labelWidth - kLabelGap);
  }

  FrameTimeSweep sweep_;
  std::optional<double> paintedExpected_;
};

using FrameTimeGraphView = TickPaintedView<RenderFrameTimeGraph, ui::SingleChildRenderView>;

}  // namespace

ui::AnyView frameTimeGraph(const FpsController& controller, const AppStrings& strings,
                           const ui::ThemeData& theme) {
  const ui::ColorScheme& colors = theme.colorScheme;
  ui::TextStyle labelStyle = theme.textTheme.labelSmall.merge({.color = colors.onSurfaceVariant});
  return ui::RepaintBoundary(FrameTimeGraphView(
      GraphLook{&controller,
                {.mark = colors.primary,
                 .late = colors.error,
                 .expected = colors.onSurfaceVariant,
                 .baseline = colors.outlineVariant,
                 .own = colors.outline}},
      ui::Selector<state::NotifierProvider<FpsController>, std::string>(
          fpsProvider,
          [](ui::BuildContext& c) {
            // A frame time's text fits the string's own storage: selecting allocates nothing.
            const std::optional<double> expected =
                c.notifier(fpsProvider).meter().expectedIntervalUs();
            return expected ? app::core::formatFrameMs(*expected / 1000) : std::string();
          },
          [strings = &strings, labelStyle](ui::BuildContext&, const std::string& ms) {
            if (ms.empty())
              return ui::AnyView(ui::SizedBox(0, 0));
            return ui::AnyView(
                ui::Text(strings->graphExpected(ms), {.style = labelStyle, .maxLines = 1}));
          })));
}

}  // namespace app::product
