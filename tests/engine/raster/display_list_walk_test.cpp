/*
 * Pins down which calls a walk over a display list makes on its target, and in what order. A
 * recording target writes each call down as text and follows the translation, so the tests can
 * compare whole sequences, check that saves are balanced and see where a layer's bounds fall. The
 * first tests walk plain lists, with or without a key that captures a single layer. The later ones
 * add a store of retained layers, which has to accept a list before its top level is walked, and
 * culling by damage rectangles.
 */
#include "engine/src/raster/display_list_walk.h"

#include "engine/src/frame/layer_store.h"
#include "tests/engine/support/display_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Records every call as text and keeps the translation, so bounds show where a layer sits.
class RecordingTarget final : public DisplayListTarget {
 public:
  // Stacks the current translation so that the matching restore can bring it back, as a real
  // drawing context does.
  void save() override {
    events.push_back("save");
    offsets_.push_back(offset_);
  }

  // A restore without a save is still recorded, but counted instead of popping an empty vector,
  // which would be undefined behaviour. The tests expect that count to stay 0.
  void restore() override {
    events.push_back("restore");
    if (offsets_.empty()) {
      ++unmatchedRestores;
      return;
    }
    offset_ = offsets_.back();
    offsets_.pop_back();
  }

  // The text shows whole numbers, cut towards zero, while the stored offset keeps the fraction.
  // Offsets add up until a restore.
  void translate(float x, float y) override {
    events.push_back("translate " + std::to_string(static_cast<int>(x)) + " " +
                     std::to_string(static_cast<int>(y)));
    offset_.x += x;
    offset_.y += y;
  }

  // The shape is dropped: these tests look at where a clip falls in the sequence, and the bounds
  // reported below are not cut by it.
  void clip(const VlRect&, const VlRadii&) override { events.push_back("clip"); }

  // Drawing commands are told apart by their colour.
  void draw(const VlCommand& command) override {
    events.push_back("draw " + std::to_string(command.color));
  }

  // Moves the rectangle by the current translation and does not scale it: {1, 2, 30, 40} after
  // translating by 10, 20 gives {11, 22, 30, 40}. Recording the call also shows when no bounds
  // were asked for.
  DeviceRect deviceBounds(const VlRect& rect) override {
    events.push_back("bounds");
    return DeviceRect{static_cast<int>(rect.x + offset_.x), static_cast<int>(rect.y + offset_.y),
                      static_cast<int>(rect.width), static_cast<int>(rect.height)};
  }

  // Saves not yet restored; 0 after a walk means it closed all it opened.
  std::size_t openSaves() const { return offsets_.size(); }

  std::vector<std::string> events;
  int unmatchedRestores = 0;

 private:
  struct Offset {
    float x = 0;
    float y = 0;
  };
  Offset offset_;
  std::vector<Offset> offsets_;
};

using testing::layer;
using testing::simple;
using testing::translate;

// A 10 x 10 fill whose colour names it in the recorded events.
VlCommand fill(uint32_t id) {
  return testing::fill({0, 0, 10, 10}, id);
}

// `kind` may be one no VlCommandKind names, as a newer app could send.
VlCommand drawing(uint32_t kind, uint32_t id) {
  // Fields other than the kind and the colour stay zero.
  VlCommand command{};
  command.kind = kind;
  command.color = id;
  return command;
}

VlCommand clip() {
  return testing::clip({0, 0, 50, 50});
}

const VlCommand kSave = simple(VL_SAVE);
const VlCommand kRestore = simple(VL_RESTORE);
const VlCommand kEndLayer = simple(VL_END_LAYER);

// Walks each list on a new target and compares the complete call sequence, so an extra, missing or
// misplaced call fails the case.
TEST(DisplayListWalk, PlaysTheListAndKeepsSavesBalanced) {
  struct Case {
    const char* name;
    std::vector<VlCommand> commands;
    std::string layerKey;
    std::vector<std::string> events;
    // Three outcomes are told apart: nullopt when no layer was captured, a default DeviceRect when
    // the captured layer has no size, and otherwise the rectangle the target answered with.
    std::optional<DeviceRect> bounds;
  };
  // A layer opens a save and its end a restore, even when nothing in it draws. With a key, drawing
  // is limited to the first layer that carries it, but saves, translations and clips outside it
  // still apply, because they decide where that layer sits. For the list with two "key" layers
  // this gives save, bounds, draw 1, restore for the first and a bare save and restore for the
  // second.
  const Case kCases[] = {
      {"stray restores and layer ends are ignored",
       {kRestore, kEndLayer, fill(1), kSave, kRestore, kRestore, kEndLayer, fill(2)},
       "",
       {"draw 1", "save", "restore", "draw 2"},
       std::nullopt},
      {"a stray layer end does not close an outer save",
       {kSave, layer("a"), kEndLayer, kEndLayer, fill(1), kRestore},
       "",
       {"save", "save", "restore", "draw 1", "restore"},
       std::nullopt},
      {"unbalanced saves and layers are unwound at the end",
       {kSave, layer("a"), kSave, fill(1)},
       "",
       {"save", "save", "save", "draw 1", "restore", "restore", "restore"},
       std::nullopt},
      {"without a key everything draws and no bounds are asked",
       {fill(1), layer("a", {0, 0, 10, 10}), translate(3, 4), clip(), drawing(VL_FILL_GRADIENT, 2),
        drawing(VL_STROKE_RRECT, 3), drawing(VL_LINE, 4), drawing(VL_ARC, 5),
        drawing(VL_PARAGRAPH, 6), kEndLayer, fill(7)},
       "",
       {"draw 1", "save", "translate 3 4", "clip", "draw 2", "draw 3", "draw 4", "draw 5", "draw 6",
        "restore", "draw 7"},
       std::nullopt},
      {"unknown commands are skipped",
       {drawing(0, 1), drawing(99, 2), fill(3)},
       "",
       {"draw 3"},
       std::nullopt},
      {"with a key only that layer draws",
       {fill(1), layer("other"), fill(2), kEndLayer, layer("key", {0, 0, 10, 10}), fill(3),
        kEndLayer, fill(4)},
       "key",
       {"save", "restore", "save", "bounds", "draw 3", "restore"},
       DeviceRect{0, 0, 10, 10}},
      {"layers nested in the captured one draw too",
       {layer("key"), layer("inner"), fill(1), kEndLayer, fill(2), kEndLayer, fill(3)},
       "key",
       {"save", "save", "draw 1", "restore", "draw 2", "restore"},
       DeviceRect{}},
      {"a keyed layer nested in another draws alone",
       {layer("outer"), fill(1), layer("key"), fill(2), kEndLayer, fill(3), kEndLayer, fill(4)},
       "key",
       {"save", "save", "draw 2", "restore", "restore"},
       DeviceRect{}},
      {"a second layer with the same key is not captured again",
       {layer("key", {1, 1, 10, 10}), fill(1), kEndLayer, fill(2), layer("key", {5, 5, 20, 20}),
        fill(3), kEndLayer},
       "key",
       {"save", "bounds", "draw 1", "restore", "save", "restore"},
       DeviceRect{1, 1, 10, 10}},
      {"state commands still apply outside the captured layer",
       {translate(5, 6), kSave, clip(), fill(1), kRestore, layer("other"), translate(1, 2), clip(),
        kEndLayer, layer("key"), fill(2), kEndLayer},
       "key",
       {"translate 5 6", "save", "clip", "restore", "save", "translate 1 2", "clip", "restore",
        "save", "draw 2", "restore"},
       DeviceRect{}},
      {"a key no layer carries draws nothing and has no bounds",
       {fill(1), layer("other", {0, 0, 10, 10}), fill(2), kEndLayer},
       "key",
       {"save", "restore"},
       std::nullopt},
      {"an unclosed captured layer draws to the end and is unwound",
       {kSave, layer("key"), fill(1)},
       "key",
       {"save", "save", "draw 1", "restore", "restore"},
       DeviceRect{}},
  };
  for (const Case& c : kCases) {
    RecordingTarget target;
    const std::optional<DeviceRect> bounds = walkDisplayList(c.commands, c.layerKey, target);
    EXPECT_EQ(target.events, c.events) << c.name;
    EXPECT_EQ(bounds, c.bounds) << c.name;
    // Stray restores and layer ends must be dropped by the walk itself and never reach the target.
    EXPECT_EQ(target.unmatchedRestores, 0) << c.name;
    EXPECT_EQ(target.openSaves(), 0u) << c.name;
  }
}

// The bounds must follow the translation in force where the captured layer begins, including that
// of enclosing layers, and not one already restored.
TEST(DisplayListWalk, CapturedBoundsAreTakenUnderTheLayersTransform) {
  struct Case {
    const char* name;
    std::vector<VlCommand> commands;
    std::optional<DeviceRect> bounds;
  };
  // In the nested case 7, 8 from the outer layer is added to the rectangle's own 1, 2 and gives 8,
  // 10. When a side is zero the translation plays no part and the result is a default DeviceRect.
  const Case kCases[] = {
      {"translated before the layer",
       {translate(10, 20), layer("key", {1, 2, 30, 40}), kEndLayer},
       DeviceRect{11, 22, 30, 40}},
      {"translation restored before the layer does not count",
       {kSave, translate(10, 20), kRestore, layer("key", {1, 2, 30, 40}), kEndLayer},
       DeviceRect{1, 2, 30, 40}},
      {"translated inside an outer layer",
       {layer("outer"), translate(7, 8), layer("key", {1, 2, 30, 40}), kEndLayer, kEndLayer},
       DeviceRect{8, 10, 30, 40}},
      {"a layer without a width covers the whole target",
       {translate(10, 20), layer("key", {1, 2, 0, 40}), kEndLayer},
       DeviceRect{}},
      {"a layer without a height covers the whole target",
       {translate(10, 20), layer("key", {1, 2, 30, 0}), kEndLayer},
       DeviceRect{}},
  };
  for (const Case& c : kCases) {
    RecordingTarget target;
    EXPECT_EQ(walkDisplayList(c.commands, "key", target), c.bounds) << c.name;
  }
}

// Keys must match in length as well as in characters, and reading one must end at the buffer's
// size when no NUL ends it sooner.
TEST(DisplayListWalk, LayerKeysCompareWholeAndStopAtTheBufferEnd) {
  // Fills all VL_LAYER_KEY_MAX bytes, so a comparison that looked for a terminator would read
  // beyond the key.
  VlCommand full = layer("");
  std::memset(full.key, 'k', VL_LAYER_KEY_MAX);  // no terminating NUL
  const std::string fullKey(VL_LAYER_KEY_MAX, 'k');
  struct Case {
    const char* name;
    VlCommand layerCommand;
    std::string layerKey;
    bool captured;
  };
  // Prefixes are tried both ways round: "root-extra" begins with the wanted key, and "ro" is the
  // beginning of it.
  const Case kCases[] = {
      {"equal keys", layer("root"), "root", true},
      {"a prefix is not the key", layer("root-extra"), "root", false},
      {"a longer key is not the key", layer("ro"), "root", false},
      {"a key filling the whole buffer", full, fullKey, true},
  };
  for (const Case& c : kCases) {
    RecordingTarget target;
    const std::vector<VlCommand> commands{c.layerCommand, fill(1), kEndLayer};
    walkDisplayList(commands, c.layerKey, target);
    // The fill sits inside the layer, so it is drawn exactly when the key was accepted.
    const bool drew =
        std::find(target.events.begin(), target.events.end(), "draw 1") != target.events.end();
    EXPECT_EQ(drew, c.captured) << c.name;
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using testing::draw;

// One version is enough, since each store here accepts a single list and nothing is defined twice.
VlCommand definition(uint64_t id) {
  return testing::define(id, 1);
}

// A definition draws nothing where it stands; its content appears where a draw command names its
// id, moved by that command's offset.
TEST(DisplayListWalk, RetainedLayersDrawWhereTheyAreDrawnAndOnlyThere) {
  LayerStore store;
  // The two layers draw each other on purpose, so a walk that did not cut the cycle would never
  // end.
  store.accept(std::vector<VlCommand>{definition(1), fill(1), draw(2, 1, 1), kEndLayer,
                                      definition(2), fill(2), draw(1, 0, 0), kEndLayer, fill(3),
                                      draw(1, 10, 20), draw(9, 0, 0)});
  RecordingTarget target;
  WalkScope scope;
  scope.layers = &store;
  // Each layer drawn takes two saves, one before its translation and one around its content. Layer
  // 1 at 10, 20 and layer 2 inside it at 1, 1 therefore end in four restores, while the cut draw
  // and the unknown layer leave no calls at all.
  walkDisplayList(store.topLevel(), scope, target);
  // Layer 1 draws 2, which draws 1 again: that is cut; layer 9 is unknown and draws nothing.
  const std::vector<std::string> expected{
      "draw 3", "save",   "translate 10 20", "save",    "draw 1",  "save",   "translate 1 1",
      "save",   "draw 2", "restore",         "restore", "restore", "restore"};
  EXPECT_EQ(target.events, expected);
  EXPECT_EQ(target.openSaves(), 0u);

  // Without a store the definitions still draw nothing where they stand.
  RecordingTarget bare;
  walkDisplayList(std::vector<VlCommand>{definition(1), fill(1), kEndLayer, fill(3)}, WalkScope{},
                  bare);
  EXPECT_EQ(bare.events, std::vector<std::string>{"draw 3"});
}

// Damage is given in device pixels but drawings in logical units inside their layer, so culling
// has to take both the translation and the scale into account.
TEST(DisplayListWalk, CullingSkipsDrawingsOutsideTheRectanglesUnderTheirTranslation) {
  LayerStore store;
  VlCommand far = fill(2);
  // Inside layer 1, which is drawn at x 100, this lands at 600, 500, far from the damage.
  far.rect = {500, 500, 10, 10};
  store.accept(
      std::vector<VlCommand>{definition(1), fill(1), far, kEndLayer, draw(1, 100, 0), fill(3)});
  // Covers 100 to 105 across and 0 to 5 down, so it overlaps just a part of the first fill; a
  // partial overlap must be enough to draw it.
  const DeviceRect damage[] = {{100, 0, 5, 5}};
  WalkScope scope;
  scope.layers = &store;
  scope.cull = damage;
  scope.scale = 1;
  RecordingTarget target;
  // The checks count single drawings instead of comparing the sequence, which leaves open what
  // saves and translations a culled walk still makes.
  walkDisplayList(store.topLevel(), scope, target);
  // fill(1) is 0..10 in the layer, 100..110 on the target; fill(3) at 0..10 is outside.
  EXPECT_EQ(std::count(target.events.begin(), target.events.end(), "draw 1"), 1);
  EXPECT_EQ(std::count(target.events.begin(), target.events.end(), "draw 2"), 0);
  EXPECT_EQ(std::count(target.events.begin(), target.events.end(), "draw 3"), 0);

  // At scale 2 the same damage rectangle lies at 50..52 logical: nothing there.
  scope.scale = 2;
  // In device pixels the first fill now spans 200 to 220, past the damage that ends at 105. A new
  // recorder keeps the events of the first walk out of the count.
  RecordingTarget scaled;
  walkDisplayList(store.topLevel(), scope, scaled);
  EXPECT_EQ(std::count(scaled.events.begin(), scaled.events.end(), "draw 1"), 0);
}

}  // namespace
}  // namespace engine
