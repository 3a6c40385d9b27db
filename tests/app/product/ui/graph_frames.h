#pragma once

// The frame-time graph as the engine receives it, frame after frame: its own retained layer,
// recorded anew at each frame and drawn over a still background. For the tests of what a frame of
// the graph damages and of damaged paints against full ones.

#include <cstdint>
#include <vector>

#include "app/product/logic/fps_meter.h"
#include "app/product/ui/frame_time_graph.h"
#include "tests/engine/support/display_list.h"
#include "ui/core/paint_context.h"

namespace app::product::testing {

inline constexpr std::uint64_t kGraphBackground = 1;
inline constexpr std::uint64_t kGraphLayer = 2;
inline constexpr FrameTimeGraphColors kGraphColors{.mark = 0xFF3D5AFEu,
                                                   .late = 0xFFBA1A1Au,
                                                   .expected = 0xFF45464Fu,
                                                   .baseline = 0xFFC6C5D0u,
                                                   .own = 0xFF767680u};

class GraphFrames {
 public:
  // `plot` in logical pixels, at a place the device pixel grid need not line up with.
  GraphFrames(double refreshHz, ui::Rect plot, float devicePixelRatio)
      : plot_(plot), ratio_(devicePixelRatio) {
    meter_.setRefreshRate(refreshHz);
    meter_.addFrame(t_);
  }

  float windowWidth() const { return plot_.x * 2 + plot_.width + 40; }
  float windowHeight() const { return plot_.y * 2 + plot_.height; }
  GraphSlots slots() const { return graphSlotsFor(plot_.width, ratio_); }

  // The next frame, `intervalUs` after the last; `toolsOwn` for an interval the tool made long.
  const std::vector<VlCommand>& frame(std::int64_t intervalUs, bool toolsOwn = false) {
    t_ += intervalUs;
    meter_.addFrame(t_, toolsOwn);
    commands_.clear();
    if (version_ == 0) {
      engine::testing::define(
          commands_, kGraphBackground, 1,
          {engine::testing::fill({0, 0, windowWidth(), windowHeight()}, 0xFFF4F3FAu)});
    }
    commands_.push_back(engine::testing::define(kGraphLayer, ++version_));
    content_.clear();
    ui::PaintContext context(content_);
    paintFrameTimes(context, {0, 0, plot_.width, plot_.height}, meter_.samples(),
                    meter_.expectedIntervalUs().value_or(0), ratio_, kGraphColors, sweep_);
    commands_.insert(commands_.end(), content_.begin(), content_.end());
    commands_.push_back(engine::testing::simple(VL_END_LAYER));
    commands_.push_back(engine::testing::draw(kGraphBackground));
    commands_.push_back(engine::testing::draw(kGraphLayer, plot_.x, plot_.y));
    return commands_;
  }

 private:
  ui::Rect plot_;
  float ratio_;
  FpsMeter meter_;
  FrameTimeSweep sweep_;
  std::int64_t t_ = 1'000'000;
  std::uint64_t version_ = 0;
  std::vector<VlCommand> content_;
  std::vector<VlCommand> commands_;
};

}  // namespace app::product::testing
