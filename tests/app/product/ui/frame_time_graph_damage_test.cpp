#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/src/frame/damage_tracker.h"
#include "engine/src/frame/layer_store.h"
#include "engine/src/text/paragraph_cache.h"
#include "tests/app/product/ui/graph_frames.h"

namespace app::product {
namespace {

struct Damage {
  std::int64_t area = 0;
  std::size_t rects = 0;
  bool full = false;
};

class GraphDamage {
 public:
  GraphDamage(double refreshHz, ui::Rect plot, float ratio) : frames_(refreshHz, plot, ratio) {
    scale_ = ratio;
  }

  Damage frame(std::int64_t intervalUs, bool toolsOwn = false) {
    layers_.accept(frames_.frame(intervalUs, toolsOwn));
    const engine::FrameDamage& damage = tracker_.update(layers_, scale_);
    layers_.forgetUndrawn();
    Damage out{0, damage.rects.size(), damage.full};
    for (const engine::DeviceRect& r : damage.rects)
      out.area += static_cast<std::int64_t>(r.width) * r.height;
    return out;
  }
  const testing::GraphFrames& frames() const { return frames_; }

 private:
  testing::GraphFrames frames_;
  double scale_ = 1;
  engine::ParagraphCache paragraphs_{[](const VlParagraphDesc&) { return nullptr; }};
  engine::LayerStore layers_;
  engine::DamageTracker tracker_{paragraphs_};
};

// A steady graph damages, per frame, the slot the sweep writes and the one it clears ahead (with
// the mark after it, whose place in the order changed): a few columns whatever the rate, the
// width of the plot or the scale; a late, clipped or own frame only the slots it spanned more.
TEST(FrameTimeGraphDamage, ASteadyFrameDamagesAFewSlotColumnsAtAnyRateAndWidth) {
  struct Case {
    double hz;
    float width;
    float ratio;
  };
  const Case cases[] = {
      {60, 580, 1}, {360, 580, 1}, {60, 1160, 1}, {360, 1160, 1}, {144, 580, 2}, {360, 580, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hz) + " Hz, " + std::to_string(c.width) + " wide at " +
                 std::to_string(c.ratio));
    const ui::Rect plot{40.3f, 300.6f, c.width, 160};
    GraphDamage g(c.hz, plot, c.ratio);
    const auto interval = static_cast<std::int64_t>(std::llround(1e6 / c.hz));
    const int perSecond = static_cast<int>(c.hz);
    for (int i = 0; i < 4 * perSecond; ++i)
      g.frame(interval);
    const GraphSlots slots = g.frames().slots();
    // A slot's column as the tracker damages it: its mark and the device pixel either side,
    // the height of the plot and the cap above it; the cap is wider than a slot.
    const double capWidth = kGraphClipMarkerWidth * c.ratio + 4;
    const double column = std::max(slots.pixels, capWidth) + 2;
    const double height = std::ceil(plot.height * c.ratio) + 4;
    const double slotUs = 3e6 / static_cast<double>(slots.count);
    std::int64_t most = 0;
    std::int64_t total = 0;
    for (int i = 0; i < 2 * perSecond; ++i) {
      // Now and then a late frame, one beyond the scale, and one of the tool's own.
      std::int64_t next = interval;
      bool own = false;
      if (i % 50 == 10)
        next = interval * 2;
      if (i % 50 == 30)
        next = interval * 5;
      if (i % 50 == 40) {
        next = interval * 6;
        own = true;
      }
      const Damage d = g.frame(next, own);
      ASSERT_FALSE(d.full) << "frame " << i;
      EXPECT_LE(d.rects, 3u) << "frame " << i;
      // A frame longer than a slot fills every slot it spanned.
      const double spanned = std::ceil(static_cast<double>(next) / slotUs);
      EXPECT_LE(d.area, static_cast<std::int64_t>((spanned + 3) * column * height))
          << "frame " << i;
      most = std::max(most, d.area);
      total += d.area;
    }
    EXPECT_GT(most, 0);
    // Over two seconds the sweep crosses two thirds of the plot once, whatever the rate.
    const double plotArea = slots.pixels * static_cast<double>(slots.count) * height;
    EXPECT_LT(static_cast<double>(total), 4 * plotArea);
  }
}

}  // namespace
}  // namespace app::product
