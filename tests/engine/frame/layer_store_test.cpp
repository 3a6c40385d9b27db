#include "engine/src/frame/layer_store.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/support/display_list.h"

namespace engine {
namespace {

using testing::define;
using testing::draw;
using testing::fill;

TEST(LayerStore, DefinitionsAreStoredAndTheRestIsTheTopLevel) {
  LayerStore store;
  std::vector<VlCommand> frame;
  define(frame, 7, 1, {fill({0, 0, 10, 10})});
  frame.push_back(draw(7));
  frame.push_back(fill({5, 5, 1, 1}));
  store.accept(frame);

  ASSERT_EQ(store.topLevel().size(), 2u);
  EXPECT_EQ(store.topLevel()[0].kind, static_cast<uint32_t>(VL_DRAW_LAYER));
  const RetainedLayer* layer = store.find(7);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->version, 1u);
  ASSERT_EQ(layer->commands.size(), 3u);  // begin, fill, end
  EXPECT_EQ(layer->commands.back().kind, static_cast<uint32_t>(VL_END_LAYER));
}

TEST(LayerStore, ALaterFrameDrawsTheLayerWithoutSendingItAgain) {
  LayerStore store;
  std::vector<VlCommand> first;
  define(first, 7, 1, {fill({0, 0, 10, 10}, 1)});
  first.push_back(draw(7));
  store.accept(first);
  store.forgetUndrawn();

  store.accept(std::vector<VlCommand>{draw(7)});
  store.forgetUndrawn();
  ASSERT_NE(store.find(7), nullptr);
  EXPECT_EQ(store.find(7)->commands[1].color, 1u);

  // A new version replaces the content; the same version again changes nothing.
  std::vector<VlCommand> second;
  define(second, 7, 2, {fill({0, 0, 10, 10}, 2)});
  second.push_back(draw(7));
  store.accept(second);
  EXPECT_EQ(store.find(7)->commands[1].color, 2u);
  std::vector<VlCommand> same;
  define(same, 7, 2, {fill({0, 0, 10, 10}, 3)});
  same.push_back(draw(7));
  store.accept(same);
  EXPECT_EQ(store.find(7)->commands[1].color, 2u);
}

TEST(LayerStore, LayersNotDrawnAreForgotten) {
  LayerStore store;
  std::vector<VlCommand> frame;
  define(frame, 1, 1, {draw(2)});  // 1 draws 2
  define(frame, 2, 1, {fill({0, 0, 1, 1})});
  define(frame, 3, 1, {fill({0, 0, 1, 1})});  // drawn by nobody
  define(frame, 4, 1, {draw(4)});             // draws only itself
  frame.push_back(draw(1));
  store.accept(frame);
  store.forgetUndrawn();
  EXPECT_NE(store.find(1), nullptr);
  EXPECT_NE(store.find(2), nullptr);
  EXPECT_EQ(store.find(3), nullptr);
  EXPECT_EQ(store.find(4), nullptr);

  store.accept(std::vector<VlCommand>{});
  store.forgetUndrawn();
  EXPECT_EQ(store.size(), 0u);
}

TEST(LayerStore, OnlyTopLevelDefinitionsCountAndAnUnclosedOneIsClosed) {
  LayerStore store;
  std::vector<VlCommand> frame{testing::simple(VL_SAVE)};
  define(frame, 5, 1, {fill({0, 0, 1, 1})});  // inside a save: part of the top level
  frame.push_back(testing::simple(VL_RESTORE));
  VlCommand open = testing::simple(VL_BEGIN_LAYER);
  open.layer = 6;
  open.version = 1;
  frame.push_back(open);
  frame.push_back(fill({0, 0, 2, 2}));
  store.accept(frame);

  EXPECT_EQ(store.find(5), nullptr);
  EXPECT_EQ(store.topLevel().size(), 5u);
  const RetainedLayer* unclosed = store.find(6);
  ASSERT_NE(unclosed, nullptr);
  ASSERT_EQ(unclosed->commands.size(), 3u);
  EXPECT_EQ(unclosed->commands.back().kind, static_cast<uint32_t>(VL_END_LAYER));
}

}  // namespace
}  // namespace engine
