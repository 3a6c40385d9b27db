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
#include "ui/core/paint_context.h"
#include "ui/core/render_view.h"
#include "ui/core/runner.h"
#include "ui/core/selector.h"
#include "ui/material/theme_data.h"
#include "ui/views/repaint_boundary.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"

namespace app::product {

void paintFrameTimes(ui::PaintContext& context, const ui::Rect& plot,
                     std::span<const FrameSample> samples, double expectedUs,
                     float devicePixelRatio, const FrameTimeGraphColors& colors,
                     std::vector<std::int64_t>& columns) {
  const float bottom = plot.y + plot.height;
  const float right = plot.x + plot.width;
  if (plot.width <= 0 || plot.height <= 0)
    return;
  context.line({plot.x, bottom}, {right, bottom}, colors.baseline, 1);
  if (!(expectedUs > 0))
    return;

  // The longest interval per slot of a few device pixels: at 144 Hz and above three seconds are
  // more frames than a plot has pixels, and every mark is a change the engine sorts out as
  // damage at each frame. A slot's mark leaves one pixel free, so neighbours stay apart.
  const float ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  const double deviceWidth = static_cast<double>(plot.width) * ratio;
  const double slot =
      std::max(kGraphMinSlotPixels, std::ceil(deviceWidth / static_cast<double>(kGraphMaxMarks)));
  const auto count = static_cast<std::size_t>(std::max(1.0, std::floor(deviceWidth / slot)));
  columns.assign(count, 0);
  if (!samples.empty()) {
    const std::int64_t newest = samples.back().timestampUs;
    // Three seconds span the slots, so the newest frame's slot is the last one.
    const double span = static_cast<double>(count) * slot;
    const double perUs = span / static_cast<double>(FpsMeter::kWindowUs);
    for (const FrameSample& s : samples) {
      const double x = span - static_cast<double>(newest - s.timestampUs) * perUs;
      // The tool's own interval is no frame of the display's: its slots show the next frame.
      if (x < 0 || s.toolsOwn)
        continue;
      const auto column = std::min(count - 1, static_cast<std::size_t>(x / slot));
      columns[column] = std::max(columns[column], s.intervalUs);
    }
    // A slot no frame ended in lies inside the interval of the next frame that did: it shows
    // that interval (negative: not the frame's own slot), so a steady stream leaves no gap that
    // would read as a dropped frame, and a long frame is as wide as it took.
    std::int64_t next = 0;
    for (std::size_t i = count; i-- > 0;) {
      if (columns[i] > 0)
        next = columns[i];
      else if (next > 0)
        columns[i] = -next;
    }
    for (std::size_t i = 0; i < count && columns[i] < 0; ++i)
      columns[i] = 0;  // before the oldest frame held
  }

  const double scaleUs = kGraphScaleIntervals * expectedUs;
  const double lateUs = kGraphLateIntervals * expectedUs;
  // Square-cornered fills rather than strokes: the rasteriser's cheapest shape.
  const auto step = static_cast<float>(slot) / ratio;
  const float markWidth = static_cast<float>(slot - 1) / ratio;
  // On-time marks, then late ones, then the caps: each a run of one colour, which the engine
  // draws in one go. Marks never overlap, so the order changes nothing on screen.
  enum class Pass { onTime, late, caps };
  for (const Pass pass : {Pass::onTime, Pass::late, Pass::caps}) {
    for (std::size_t i = 0; i < count; ++i) {
      const std::int64_t intervalUs = columns[i] < 0 ? -columns[i] : columns[i];
      if (intervalUs == 0)
        continue;
      const auto interval = static_cast<double>(intervalUs);
      const float x = plot.x + static_cast<float>(i) * step;
      const bool clipped = interval > scaleUs;
      const bool late = interval > lateUs;
      if (pass == Pass::caps) {
        if (clipped && columns[i] > 0)
          context.fillRRect({x + markWidth / 2 - kGraphClipMarkerWidth / 2, plot.y,
                             kGraphClipMarkerWidth, kGraphClipMarkerHeight},
                            ui::Radii::all(kGraphClipMarkerHeight / 2), colors.late);
        continue;
      }
      if (late != (pass == Pass::late))
        continue;
      const float height =
          clipped ? plot.height : static_cast<float>(plot.height * interval / scaleUs);
      context.fillRRect({x, bottom - height, markWidth, height}, {},
                        late ? colors.late : colors.mark);
    }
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
// The samples are read while painting, so each tick only asks for a new recording.
class RenderFrameTimeGraph : public ui::ConfiguredBox<GraphLook> {
 public:
  using ConfiguredBox::ConfiguredBox;

  void follow(state::Subscription ticks) { ticks_ = std::move(ticks); }
  bool shown() const { return size().width > 0 && size().height > 0; }

  void paint(ui::PaintContext& context, ui::Offset origin) override {
    const auto& [controller, colors] = properties();
    const FpsMeter& meter = controller->meter();
    const std::optional<double> expected = meter.expectedIntervalUs();
    const float ratio = runner() != nullptr ? runner()->media().devicePixelRatio : 1;
    const float labelWidth = child() != nullptr ? child()->size().width : 0;
    const ui::Rect plot{origin.x, origin.y, std::max(0.0f, size().width - labelWidth - kLabelGap),
                        size().height};
    paintFrameTimes(context, plot, meter.samples(), expected.value_or(0), ratio, colors, columns_);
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
  void propertiesChanged(const GraphLook& /*old*/) override { markNeedsPaint(); }

 private:
  state::Subscription ticks_;
  std::vector<std::int64_t> columns_;
};

class FrameTimeGraphView : public ui::BoxView<RenderFrameTimeGraph, ui::SingleChildRenderView> {
 public:
  using BoxView::BoxView;

  std::unique_ptr<ui::RenderBox> createRenderBox(ui::BuildContext& context) const override {
    auto box = BoxView::createRenderBox(context);
    auto* graph = static_cast<RenderFrameTimeGraph*>(box.get());
    graph->follow(context.container().listen(fpsProvider, [graph] {
      // Left out where it does not fit: nothing to record.
      if (graph->shown())
        graph->markNeedsPaint();
    }));
    return box;
  }
};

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
                 .baseline = colors.outlineVariant}},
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
