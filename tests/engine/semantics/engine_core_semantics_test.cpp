/*
 * Checks how the engine core carries semantics both ways: the wish to have them and the actions on
 * nodes go to the app's callbacks, and the trees the app sends go to the core and its listener.
 * Each test gets a fresh core and a SemanticsApp that records what it is told. The app can be
 * reached only once core.start has run its entry function.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/src/core/engine_core.h"
#include "engine/src/text/paragraph_cache.h"
#include "tests/engine/semantics/semantics_app.h"

namespace engine {
namespace {

using testing::NoBackend;
using testing::Node;
using testing::SemanticsApp;

// `sizes[i]` and `all[i]` belong to the same update. The changes are copied, so they can be
// checked after the callback has returned.
struct Heard final : SemanticsListener {
  void semanticsUpdated(const SemanticsTree& tree, const SemanticsChanges& changes) override {
    sizes.push_back(tree.size());
    all.push_back(changes);
  }
  std::vector<std::size_t> sizes;
  std::vector<SemanticsChanges> all;
};

class EngineCoreSemantics : public ::testing::Test {
 protected:
  // The entry function gets no context argument and finds its app through this static, so it must
  // be set before core.start.
  EngineCoreSemantics() { SemanticsApp::current = &app; }

  // Members are destroyed in reverse order, so the core goes first and the app, backend and
  // paragraphs it was given outlive it.
  SemanticsApp app;
  NoBackend backend;
  ParagraphCache paragraphs{[](const VlParagraphDesc&) { return nullptr; }};
  EngineCore core{backend, paragraphs, PlatformInfo{}, [] {}};
};

TEST_F(EngineCoreSemantics, TheAppHearsOfEachChangeOnce) {
  ASSERT_TRUE(core.start(&SemanticsApp::entry));
  EXPECT_FALSE(core.semanticsEnabled());
  // Turning off what is already off and turning on twice must not be passed on: four calls give
  // two entries, 1 and then 0.
  core.enableSemantics(false);
  core.enableSemantics(true);
  core.enableSemantics(true);
  core.enableSemantics(false);
  EXPECT_EQ(app.enabled, (std::vector<int>{1, 0}));
}

TEST_F(EngineCoreSemantics, EnabledBeforeTheAppStartsIsToldAtItsStart) {
  core.enableSemantics(true);
  EXPECT_TRUE(app.enabled.empty());
  ASSERT_TRUE(core.start(&SemanticsApp::entry));
  EXPECT_EQ(app.enabled, (std::vector<int>{1}));
}

TEST_F(EngineCoreSemantics, ActionsReachTheAppWithTheirNode) {
  core.semanticsAction(4, VL_ACTION_INVOKE);  // no app yet: nobody to tell
  ASSERT_TRUE(core.start(&SemanticsApp::entry));
  core.semanticsAction(7, VL_ACTION_TOGGLE);
  core.semanticsAction(9, VL_ACTION_FOCUS);
  EXPECT_EQ(app.actions, (std::vector<std::pair<uint64_t, uint32_t>>{{7, VL_ACTION_TOGGLE},
                                                                     {9, VL_ACTION_FOCUS}}));
  core.shutdown();
  core.semanticsAction(7, VL_ACTION_TOGGLE);
  EXPECT_EQ(app.actions.size(), 2u) << "an app that shut down is not called";
}

TEST_F(EngineCoreSemantics, AnAppWithoutSemanticsCallbacksIsNotCalled) {
  app.withSemantics = false;
  ASSERT_TRUE(core.start(&SemanticsApp::entry));
  core.enableSemantics(true);
  core.semanticsAction(1, VL_ACTION_INVOKE);
  // The core's own flag follows the request even when the app has no callback to hear of it.
  EXPECT_TRUE(core.semanticsEnabled());
  EXPECT_TRUE(app.enabled.empty());
  EXPECT_TRUE(app.actions.empty());
}

TEST_F(EngineCoreSemantics, AMalformedTreeIsDroppedWholeAndTheLastOneKept) {
  Heard heard;
  core.setSemanticsListener(&heard);
  ASSERT_TRUE(core.start(&SemanticsApp::entry));
  app.send({{1, 0}, {2, 1, VL_ROLE_BUTTON, VL_SEM_FOCUSED, VL_ACTION_INVOKE, "OK"}});
  app.send({{1, 0}, {2, 1}, {3, 7}});  // 3's parent was never sent
  app.send({{1, 0}, {2, 1, VL_ROLE_BUTTON, 0, VL_ACTION_INVOKE, "OK"}, {3, 1}});

  ASSERT_EQ(heard.sizes, (std::vector<std::size_t>{2, 3})) << "the malformed tree is not told";
  EXPECT_EQ(heard.all[0].added, (std::vector<uint64_t>{1, 2}));
  EXPECT_TRUE(heard.all[0].focusChanged);
  EXPECT_EQ(heard.all[0].focus, 2u);
  EXPECT_EQ(heard.all[1].added, (std::vector<uint64_t>{3})) << "compared with the last good tree";
  // Node 2 comes again without VL_SEM_FOCUSED, so the focus goes from 2 to 0, the id that means no
  // node.
  EXPECT_TRUE(heard.all[1].focusChanged);
  EXPECT_EQ(heard.all[1].focus, 0u);
  ASSERT_NE(core.semantics().find(3), nullptr);
  EXPECT_EQ(core.semantics().find(2)->name, "OK");

  app.services->updateSemantics(app.services->engine, nullptr, 4);
  EXPECT_EQ(core.semantics().size(), 3u) << "no array for four nodes is malformed";
  // Without a listener the core still takes new trees: its size falls to 1 while `heard` stays at
  // two updates.
  core.setSemanticsListener(nullptr);
  app.send({{1, 0}});
  EXPECT_EQ(heard.sizes.size(), 2u);
  EXPECT_EQ(core.semantics().size(), 1u);
}

}  // namespace
}  // namespace engine
