/*
 * Checks the fake engine's own bookkeeping, so that tests built on it can rely on its answers.
 * Frames are handed over as raw command lists through the same service table an app is given, then
 * read back through the query methods. Two tests share one frame with a retained layer: one asks
 * which layer each command came from, the other where it lands in the window. The last lays out a
 * paragraph first, because a frame draws text by the handle that layout returned.
 */
#include "tests/ui/support/fake_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/support/display_list.h"

namespace ui::testing {
namespace {

namespace list = engine::testing;

constexpr std::uint32_t kGround = 0xFF101010u;
constexpr std::uint32_t kCard = 0xFF202020u;
constexpr std::uint32_t kInset = 0xFF303030u;
constexpr std::uint64_t kLayer = 7;

void submit(FakeEngine& engine, const std::vector<VlCommand>& commands) {
  engine.services().submitFrame(engine.services().engine, commands.data(), commands.size());
}

// A retained layer drawn at (10, 20): a card moved by (5, 5), and inside it a fill cut by a
// clip, over a ground the top level fills.
std::vector<VlCommand> cardFrame() {
  std::vector<VlCommand> commands;
  list::define(commands, kLayer, 1,
               {list::translate(5, 5), list::fill({0, 0, 10, 10}, kCard), list::simple(VL_SAVE),
                list::clip({0, 0, 4, 4}), list::fill({1, 1, 8, 8}, kInset),
                list::simple(VL_RESTORE), list::line(0, 0, 10, 0, 1, kCard)});
  // Defining the layer draws nothing, so this ground is painted first and the card lands on top of
  // it.
  commands.push_back(list::fill({0, 0, 100, 100}, kGround));
  commands.push_back(list::draw(kLayer, 10, 20));
  return commands;
}

TEST(FakeEngine, TellsWhichLayerDrewWhatAndWhichWasDefinedAnew) {
  FakeEngine engine;
  submit(engine, cardFrame());
  EXPECT_EQ(engine.rootLayer(), kLayer);
  EXPECT_EQ(engine.lastTopLevel.size(), 2u) << "the ground and the draw";
  EXPECT_TRUE(engine.redefined(kLayer));
  ASSERT_NE(engine.layerCommands(kLayer), nullptr);
  // The definition is kept as sent: translate, fill, save, clip, fill, restore and line, with
  // nothing resolved.
  EXPECT_EQ(engine.layerCommands(kLayer)->size(), 7u);
  EXPECT_EQ(engine.layerCommands(kLayer + 1), nullptr);

  const auto fills = engine.commandsFrom(kLayer, VL_FILL_RRECT);
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].color, kCard);
  EXPECT_EQ(fills[0].rect.x, 10) << "moved by the draw; the translation stays relative";
  EXPECT_EQ(engine.commandsFrom(kLayer, VL_LINE).size(), 1u);
  const auto top = engine.commandsFrom(0, VL_FILL_RRECT);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].color, kGround);
  EXPECT_EQ(engine.fills(kInset).size(), 1u);
  // The layer's line has this colour too, but a line does not count as an outlined shape.
  EXPECT_TRUE(engine.strokes(kCard).empty());

  // Drawn again without a definition: the engine keeps what it was given.
  submit(engine, {list::draw(kLayer, 0, 0)});
  // Only the draw was sent this time, so the seven commands below come from the earlier submit.
  EXPECT_FALSE(engine.redefined(kLayer));
  EXPECT_EQ(engine.rootLayer(), kLayer);
  ASSERT_NE(engine.layerCommands(kLayer), nullptr);
  EXPECT_EQ(engine.layerCommands(kLayer)->size(), 7u);
  EXPECT_EQ(engine.fills(kInset).size(), 1u);
}

TEST(FakeEngine, PlacesEachCommandWhereTheWindowShowsItInsideItsClips) {
  FakeEngine engine;
  submit(engine, cardFrame());
  const Rect room{0, 0, 100, 100};
  struct Expected {
    std::uint32_t color;
    Rect rect;
    Rect visible;
  };
  // In painting order: the top level's ground, then the layer where it is drawn.
  const Expected kFills[] = {
      {kGround, {0, 0, 100, 100}, room},
      {kCard, {15, 25, 10, 10}, room},
      {kInset, {16, 26, 8, 8}, {15, 25, 4, 4}},
  };
  std::vector<PlacedCommand> placed;
  for (const PlacedCommand& p : engine.placedCommands(room)) {
    if (p.command.kind == VL_FILL_RRECT)
      placed.push_back(p);
  }
  const std::vector<DrawnRect> drawn = engine.filledRects();
  // Both sizes are asserted because the loop indexes the two lists in step.
  ASSERT_EQ(placed.size(), std::size(kFills));
  ASSERT_EQ(drawn.size(), std::size(kFills));
  for (std::size_t i = 0; i < std::size(kFills); ++i) {
    const Expected& e = kFills[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(placed[i].command.color, e.color);
    EXPECT_EQ(placed[i].rect, e.rect);
    EXPECT_EQ(placed[i].visible, e.visible);
    EXPECT_EQ(drawn[i].color, e.color);
    EXPECT_EQ(drawn[i].rect, e.rect);
  }
}

TEST(FakeEngine, FindsATextsBoxAndTheTextsInsideAnArea) {
  FakeEngine engine;
  const std::string text = "abc";
  VlTextRun run{};
  run.text = text.data();
  run.textLength = text.size();
  run.size = 10;
  VlParagraphDesc desc{};
  desc.runs = &run;
  desc.runCount = 1;
  // A maximum width of -1 leaves the text on one line, as the height expected below shows.
  desc.maxWidth = -1;
  VlParagraphMetrics metrics{};
  const std::uint64_t handle =
      engine.services().layoutParagraph(engine.services().engine, &desc, &metrics);
  submit(engine, {list::paragraph(handle, 3, 4)});
  // Half the size a character wide, 1.2 times the size a line high.
  EXPECT_EQ(engine.textRect(text), (Rect{3, 4, 15, 12}));
  EXPECT_EQ(engine.textRect("abd"), std::nullopt);
  EXPECT_EQ(engine.textsWithin({0, 0, 5, 5}), std::vector<std::string>{text});
  EXPECT_TRUE(engine.textsWithin({4, 0, 5, 5}).empty()) << "its top-left is outside";
}

}  // namespace
}  // namespace ui::testing
