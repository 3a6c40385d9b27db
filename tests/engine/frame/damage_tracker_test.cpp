/*
 * Plays short sequences of frames through a layer store and a damage tracker and checks which
 * device rectangles come out as needing a repaint. Each frame is a flat command list: definitions
 * put a layer's content into the store, draws at the top level or inside other layers reach it,
 * and the tracker compares the result with the frame before. A tracker's first frame is full, so a
 * case about partial damage plays at least one frame beforehand. Two kinds of check pull against
 * each other: the damage must cover what changed, yet its area or number of rectangles must stay
 * small.
 */
#include "engine/src/frame/damage_tracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/src/frame/command_bounds.h"
#include "engine/src/frame/layer_store.h"
#include "engine/src/text/paragraph_cache.h"
#include "tests/engine/support/display_list.h"

namespace engine {
namespace {

using testing::clip;
using testing::define;
using testing::draw;
using testing::fill;

// Overlapping rectangles count twice, so the sum is never below the area really covered and an
// upper limit on it is strict. The width is widened before the multiplication, so the product is
// not computed in int.
long long areaOf(const std::vector<DeviceRect>& rects) {
  long long sum = 0;
  for (const DeviceRect& r : rects)
    sum += static_cast<long long>(r.width) * r.height;
  return sum;
}

// Works pixel by pixel, so several rectangles may cover the target together. An empty target
// counts as covered, because the loops never run.
bool covers(const std::vector<DeviceRect>& rects, const DeviceRect& target) {
  // Every pixel of `target` lies in some rectangle.
  for (int y = target.y; y < target.y + target.height; ++y) {
    for (int x = target.x; x < target.x + target.width; ++x) {
      bool in = false;
      for (const DeviceRect& r : rects)
        in = in || (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height);
      if (!in)
        return false;
    }
  }
  return true;
}

// A home screen in miniature: a background layer with many commands, a bars layer and an
// optional overlay, each redefined only when asked.
class Scene {
 public:
  // The paragraph cache gets a builder that returns null, which is enough because these scenes
  // contain no text. paragraphs_ has to stay declared before tracker_: members are built in
  // declaration order, and the tracker is constructed from the cache.
  Scene() : paragraphs_([](const VlParagraphDesc&) { return nullptr; }), tracker_(paragraphs_) {}

  // Forgetting comes last, so while the tracker compares, the store still holds a layer that this
  // frame has stopped drawing. The result is the reference that update returned; read it before
  // playing the next frame.
  const FrameDamage& frame(const std::vector<VlCommand>& submitted, double scale = 1) {
    store_.accept(submitted);
    const FrameDamage& damage = tracker_.update(store_, scale);
    store_.forgetUndrawn();
    return damage;
  }
  DamageTracker& tracker() { return tracker_; }

 private:
  ParagraphCache paragraphs_;
  LayerStore store_;
  DamageTracker tracker_;
};

// The order matters to callers that pick a command by index: 0 is the full-size fill, 1 to 40 are
// the small squares and 41 draws layer 2.
std::vector<VlCommand> background(uint32_t color) {
  std::vector<VlCommand> content{fill({0, 0, 1000, 700}, color)};
  for (int i = 0; i < 40; ++i)
    content.push_back(fill({10.0f + 20.0f * static_cast<float>(i), 600, 12, 12}, color + 1));
  content.push_back(draw(2));  // the bars
  return content;
}

// One value moves both bars, the first sideways and the second down: 100 gives {100, 12, 128, 32}
// and {900, 100, 32, 128}.
std::vector<VlCommand> bars(float at) {
  return {fill({at, 12, 128, 32}), fill({900, at, 32, 128})};
}

TEST(DamageTracker, TheFirstFrameIsFullAndAnUnchangedOneDamagesNothing) {
  Scene scene;
  std::vector<VlCommand> first;
  define(first, 1, 1, background(0xFF101010u));
  define(first, 2, 1, bars(100));
  first.push_back(draw(1));
  EXPECT_TRUE(scene.frame(first).full);

  // Neither layer is sent again; both come from the store, layer 2 by way of the draw inside layer
  // 1.
  const FrameDamage& again = scene.frame({draw(1)});
  EXPECT_FALSE(again.full);
  EXPECT_TRUE(again.rects.empty());
}

TEST(DamageTracker, MovingBarsDamageTheirOldAndNewPlacesOnly) {
  for (const double scale : {1.0, 1.5, 2.0}) {
    Scene scene;
    std::vector<VlCommand> first;
    define(first, 1, 1, background(0xFF101010u));
    define(first, 2, 1, bars(100));
    first.push_back(draw(1));
    scene.frame(first, scale);

    // Only layer 2 is defined again, with a higher version. The change has to be found through
    // layer 1, which draws it but is itself unchanged.
    std::vector<VlCommand> next;
    define(next, 2, 2, bars(104));
    next.push_back(draw(1));
    const FrameDamage& damage = scene.frame(next, scale);
    ASSERT_FALSE(damage.full) << scale;
    for (const float at : {100.0f, 104.0f}) {
      for (const VlRect& bar : {VlRect{at, 12, 128, 32}, VlRect{900, at, 32, 128}}) {
        const DeviceRect device = deviceRectFor(bar, 0, 0, scale);
        EXPECT_TRUE(covers(damage.rects, device)) << scale;
      }
    }
    // Far below the 1000 x 700 window: a few bar-sized areas.
    EXPECT_LT(areaOf(damage.rects), static_cast<long long>(4 * 140 * 50 * scale * scale + 4000))
        << scale;
  }
}

TEST(DamageTracker, ChangesAreFoundWhereverTheyHappen) {
  struct Case {
    const char* name;
    std::vector<VlCommand> before;  // top level, second frame; layers from a shared first frame
    std::vector<VlCommand> after;
    DeviceRect mustCover;
  };
  // Puts the definition of layer 3 in front of the given top-level commands, so a case can change
  // the layer's content, the way it is drawn, or both.
  auto withLayer = [](uint64_t version, std::vector<VlCommand> content,
                      std::vector<VlCommand> top) {
    std::vector<VlCommand> list;
    define(list, 3, version, content);
    list.insert(list.end(), top.begin(), top.end());
    return list;
  };
  // The squares span 10 to 30 and 15 to 35, so together they fill {10, 10, 25, 25}. They overlap
  // in {15, 15, 15, 15}, the only place where swapping their order changes a pixel.
  const std::vector<VlCommand> a{fill({10, 10, 20, 20}, 1), fill({15, 15, 20, 20}, 2)};
  const std::vector<VlCommand> swapped{fill({15, 15, 20, 20}, 2), fill({10, 10, 20, 20}, 1)};
  // Each mustCover is the least that has to be repainted; larger damage also passes. For the clip
  // case, widening from 20 to 30 uncovers {20, 20, 10, 10} of the second square, while pixels
  // inside the old clip keep their look.
  const Case kCases[] = {
      {"a layer drawn somewhere else", withLayer(1, a, {draw(3)}),
       withLayer(1, a, {draw(3, 100, 0)}), DeviceRect{110, 10, 25, 25}},
      {"the old place of a moved layer", withLayer(1, a, {draw(3)}),
       withLayer(1, a, {draw(3, 100, 0)}), DeviceRect{10, 10, 25, 25}},
      {"a layer no longer drawn",
       withLayer(1, a, {draw(3)}),
       {fill({500, 500, 1, 1})},
       DeviceRect{10, 10, 25, 25}},
      {"a layer drawn for the first time",
       {fill({500, 500, 1, 1})},
       withLayer(1, a, {draw(3)}),
       DeviceRect{10, 10, 25, 25}},
      {"painting order changed", withLayer(1, a, {draw(3)}), withLayer(2, swapped, {draw(3)}),
       DeviceRect{15, 15, 15, 15}},
      {"a clip around the layer changed", withLayer(1, a, {clip({0, 0, 20, 20}), draw(3)}),
       withLayer(1, a, {clip({0, 0, 30, 30}), draw(3)}), DeviceRect{20, 20, 10, 10}},
      {"a top-level command changed",
       {fill({40, 40, 5, 5}, 1)},
       {fill({40, 40, 5, 5}, 9)},
       DeviceRect{40, 40, 5, 5}},
  };
  for (const Case& c : kCases) {
    Scene scene;
    // Uses up the full first frame, so that the step from before to after is compared command by
    // command.
    scene.frame({fill({0, 0, 1, 1})});
    scene.frame(c.before);
    const FrameDamage& damage = scene.frame(c.after);
    ASSERT_FALSE(damage.full) << c.name;
    EXPECT_TRUE(covers(damage.rects, c.mustCover)) << c.name;
  }
}

TEST(DamageTracker, AChangedLayerDamagesOnlyTheCommandsThatChanged) {
  Scene scene;
  std::vector<VlCommand> first;
  define(first, 1, 1, background(0xFF101010u));
  define(first, 2, 1, bars(100));
  first.push_back(draw(1));
  scene.frame(first);

  // One small square of forty changes colour; the rest of the background is the same.
  std::vector<VlCommand> content = background(0xFF101010u);
  // Index 5 is the square made with i = 4, at (90, 600).
  content[5].color = 0xFFFF0000u;
  std::vector<VlCommand> next;
  define(next, 1, 2, content);
  next.push_back(draw(1));
  const FrameDamage& damage = scene.frame(next);
  ASSERT_FALSE(damage.full);
  EXPECT_TRUE(covers(damage.rects, deviceRectFor(content[5].rect, 0, 0, 1)));
  // The square is 12 x 12, or 144 pixels. The limit leaves room for rounding and merging but rules
  // out repainting the 700,000 pixels of the background.
  EXPECT_LT(areaOf(damage.rects), 5000);
}

TEST(DamageTracker, NewScaleInvalidationAndFloodsAreFull) {
  Scene scene;
  std::vector<VlCommand> first;
  define(first, 2, 1, bars(100));
  first.push_back(draw(2));
  scene.frame(first);
  EXPECT_FALSE(scene.frame({draw(2)}).full);
  // A change of scale makes one frame full; the next frame at the same scale is compared normally
  // again.
  EXPECT_TRUE(scene.frame({draw(2)}, 2.0).full);
  EXPECT_FALSE(scene.frame({draw(2)}, 2.0).full);
  scene.tracker().invalidate();
  EXPECT_TRUE(scene.frame({draw(2)}, 2.0).full);

  // All 2000 fills are new compared with the single draw before them. The scale stays at 2, so
  // only the number of changes can make this frame full.
  std::vector<VlCommand> flood;
  for (int i = 0; i < 2000; ++i)
    flood.push_back(fill({static_cast<float>(i), 0, 1, 1}, static_cast<uint32_t>(i)));
  EXPECT_TRUE(scene.frame(flood, 2.0).full);
}

TEST(DamageTracker, DamageIsFewRectanglesThatDoNotOverlap) {
  Scene scene;
  scene.frame({fill({0, 0, 1, 1})});
  // The multipliers spread the squares over the target without a regular grid: i = 25 lands at x =
  // 925 % 900 = 25 and y = 1325 % 600 = 125.
  std::vector<VlCommand> scattered;
  for (int i = 0; i < 100; ++i)
    scattered.push_back(
        fill({static_cast<float>(37 * i % 900), static_cast<float>(53 * i % 600), 8, 8},
             static_cast<uint32_t>(i)));
  const FrameDamage& damage = scene.frame(scattered);
  ASSERT_FALSE(damage.full);
  EXPECT_LE(damage.rects.size(), DamageTracker::kMaxRects);
  for (std::size_t i = 0; i < damage.rects.size(); ++i) {
    for (std::size_t j = i + 1; j < damage.rects.size(); ++j)
      EXPECT_FALSE(intersects(damage.rects[i], damage.rects[j]));
  }
  // Keeping the rectangles few and apart must not drop any of the hundred squares.
  for (const VlCommand& c : scattered)
    EXPECT_TRUE(covers(damage.rects, deviceRectFor(c.rect, 0, 0, 1)));
}

// Two hundred narrow marks apart from one another, each of another height at every frame, as a
// frame-time graph draws them.
std::vector<VlCommand> marks(int frame) {
  // Heights run from 10 to 49, and all marks stand on y = 450. From one frame to the next a mark
  // grows by 1 or falls from 49 to 10, so every one of them changes. They are 2 wide and 5 apart,
  // leaving gaps of 3.
  std::vector<VlCommand> out;
  for (int i = 0; i < 200; ++i) {
    const auto height = static_cast<float>(10 + (7 * i + frame) % 40);
    out.push_back(fill({100.0f + 5.0f * static_cast<float>(i), 450 - height, 2, height}));
  }
  return out;
}

TEST(DamageTracker, ManyChangesInOneLayerAreTheRegionAroundThem) {
  Scene scene;
  std::vector<VlCommand> first;
  define(first, 2, 1, bars(100));
  define(first, 3, 1, marks(0));
  first.push_back(draw(2));
  first.push_back(draw(3));
  scene.frame(first);

  std::vector<VlCommand> next;
  define(next, 2, 2, bars(104));
  define(next, 3, 2, marks(1));
  next.push_back(draw(2));
  next.push_back(draw(3));
  const FrameDamage& damage = scene.frame(next);
  ASSERT_FALSE(damage.full);
  // The marks' region is one rectangle; the bars, far from it, keep their own few.
  DeviceRect region{};
  // Both frames count, because a mark that shrinks leaves its old pixels to repaint. A width of 2
  // picks out the marks, as the bars are 128 and 32 wide. The union starts from an empty rectangle
  // that must add nothing; otherwise the region would stretch to the origin.
  for (const auto* list : {&first, &next}) {
    for (const VlCommand& c : *list) {
      if (c.kind == VL_FILL_RRECT && c.rect.width == 2)
        region = unite(region, deviceRectFor(c.rect, 0, 0, 1));
    }
  }
  // A single rectangle has to hold the whole region; several that only cover it together would
  // give a count of 0.
  EXPECT_EQ(std::count_if(damage.rects.begin(), damage.rects.end(),
                          [&](const DeviceRect& r) { return covers({r}, region); }),
            1);
  EXPECT_LE(damage.rects.size(), 3u) << "the region and the two bars";
  // The marks' region is 997 x 49 = 48,853 pixels and the two bars with their old places add
  // 8,448, which stays below the limit of 70,000.
  EXPECT_LT(areaOf(damage.rects), 1000 * 700 / 10) << "far from the whole target";
}

TEST(DamageTracker, LayersThatDrawThemselvesEndTheWalk) {
  Scene scene;
  std::vector<VlCommand> first;
  // Layers 1 and 2 draw each other, so a walk that followed every draw would never return. The
  // second frame shows that such a cycle also compares as unchanged.
  define(first, 1, 1, {fill({0, 0, 5, 5}), draw(2)});
  define(first, 2, 1, {fill({5, 5, 5, 5}), draw(1)});
  first.push_back(draw(1));
  EXPECT_TRUE(scene.frame(first).full);
  EXPECT_TRUE(scene.frame({draw(1)}).rects.empty());
}

}  // namespace
}  // namespace engine
