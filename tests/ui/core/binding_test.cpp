#include "ui/core/binding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ui/support/fake_engine.h"
#include "ui/views/semantics.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"

namespace ui {
namespace {

// The binding is the run's one; none may outlive a test, whatever it asserted.
class BindingTest : public ::testing::Test {
 protected:
  void TearDown() override { Binding::stop(); }

  // A first frame of `root` in a 200 × 100 window, asked for through the table.
  void showThroughTable(Binding& binding, AnyView root) {
    binding.runner().setRoot(std::move(root));
    table.metricsChanged(table.app, 200, 100, 1);
    table.beginFrame(table.app, 1'000'000);
  }

  testing::FakeEngine engine;
  VelistoAppCallbacks table{};
};

std::vector<std::uint64_t> sentReplyIds;

TEST_F(BindingTest, FillsTheWholeTableAndHearsTheEngineThroughIt) {
  VelistoEngineServices services = engine.services();
  sentReplyIds.clear();
  services.sendPlatformMessage = [](void*, const char*, const char*, size_t, uint64_t id) {
    sentReplyIds.push_back(id);
  };
  Binding& binding = Binding::start(services, table);

  EXPECT_EQ(table.abiVersion, static_cast<std::uint32_t>(VELISTO_APP_ABI_VERSION));
  EXPECT_EQ(table.app, &binding);
  const struct {
    const char* entry;
    bool filled;
  } entries[] = {
      {"beginFrame", table.beginFrame != nullptr},
      {"pointerEvent", table.pointerEvent != nullptr},
      {"keyEvent", table.keyEvent != nullptr},
      {"metricsChanged", table.metricsChanged != nullptr},
      {"brightnessChanged", table.brightnessChanged != nullptr},
      {"localeChanged", table.localeChanged != nullptr},
      {"displayChanged", table.displayChanged != nullptr},
      {"platformMessageReply", table.platformMessageReply != nullptr},
      {"setSemanticsEnabled", table.setSemanticsEnabled != nullptr},
      {"semanticsAction", table.semanticsAction != nullptr},
      {"frameShown", table.frameShown != nullptr},
      {"displayRefreshed", table.displayRefreshed != nullptr},
      {"shutdown", table.shutdown != nullptr},
      {"contrastChanged", table.contrastChanged != nullptr},
      {"textScaleChanged", table.textScaleChanged != nullptr},
  };
  for (const auto& e : entries)
    EXPECT_TRUE(e.filled) << e.entry;

  showThroughTable(binding, Text("hello"));
  EXPECT_EQ(binding.runner().frameNumber(), 1u);
  EXPECT_EQ(engine.drawnTexts(), std::vector<std::string>{"hello"});

  std::string locale;
  binding.setLocaleListener([&](std::string_view name) { locale = name; });
  table.localeChanged(table.app, "de-AT");
  EXPECT_EQ(locale, "de-AT");

  state::Future<std::string> answer = binding.invokeMethod("window", "isVisible");
  ASSERT_EQ(sentReplyIds.size(), 1u);
  const std::string reply = R"({"result":true})";
  table.platformMessageReply(table.app, sentReplyIds[0], reply.data(), reply.size());
  ASSERT_TRUE(answer.isDone());
  EXPECT_EQ(answer.value(), "true");
}

TEST_F(BindingTest, SemanticsAreSentAfterTheEngineAsksAndActionsComeThroughTheTable) {
  Binding& binding = Binding::start(engine.services(), table);
  int invoked = 0;
  showThroughTable(binding, Semantics({.role = SemanticsRole::button,
                                       .name = "Reset",
                                       .onInvoke = [&invoked] { ++invoked; }},
                                      SizedBox(40, 40)));
  EXPECT_EQ(engine.semanticsUpdates, 0);

  table.setSemanticsEnabled(table.app, 1);
  EXPECT_EQ(engine.semanticsUpdates, 0) << "sent with the next frame, not from inside the call";
  table.beginFrame(table.app, 1'016'667);
  ASSERT_EQ(engine.semanticsUpdates, 1);
  const testing::FakeSemanticsNode* reset = engine.semanticsNode(SemanticsRole::button, "Reset");
  ASSERT_NE(reset, nullptr);

  table.semanticsAction(table.app, reset->id, VL_ACTION_INVOKE);
  table.semanticsAction(table.app, reset->id + 1000, VL_ACTION_INVOKE);
  table.semanticsAction(table.app, reset->id, VL_ACTION_TOGGLE);
  EXPECT_EQ(invoked, 1);

  table.setSemanticsEnabled(table.app, 0);
  table.beginFrame(table.app, 1'033'333);
  EXPECT_EQ(engine.semanticsUpdates, 1);
}

// Each frame as it begins, with what the engine says of it, the frames the display showed and
// the refreshes of its output reach the runner's listeners through the table, each under its one
// name.
TEST_F(BindingTest, TheFramesAndTheDisplaysTimesReachTheRunnersListenersThroughTheTable) {
  Binding& binding = Binding::start(engine.services(), table);
  std::vector<std::string> heard;
  Runner& runner = binding.runner();
  const state::Subscription frames = runner.addFrameListener([&](const FrameBegun& frame) {
    heard.push_back("began " + std::to_string(frame.frameTimeUs) +
                    (frame.enginesOwn ? " own" : " display's"));
  });
  const state::Subscription shownFrames =
      runner.addFrameShownListener([&](const FrameShown& frame) {
        heard.push_back("shown " + std::to_string(frame.shownUs) + " x" +
                        std::to_string(frame.refreshes));
      });
  const state::Subscription refreshes =
      runner.addDisplayRefreshedListener([&](const DisplayRefresh& refresh) {
        heard.push_back("refresh " + std::to_string(refresh.refreshUs) + " x" +
                        std::to_string(refresh.refreshes));
      });
  showThroughTable(binding, Text("hello"));
  engine.frameFlags = VL_FRAME_ENGINES_OWN;
  table.beginFrame(table.app, 1'300'000);
  const VlFrameShown shown{1'005'000, 1};
  table.frameShown(table.app, &shown);
  const VlRefresh refresh{1'016'000, 2};
  table.displayRefreshed(table.app, &refresh);
  table.displayRefreshed(table.app, nullptr);
  table.frameShown(table.app, nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"began 1000000 display's", "began 1300000 own",
                                             "shown 1005000 x1", "refresh 1016000 x2"}));
}

// The engine's one shutdown call ends every layer's share once: the runner's tree first, then what
// the start-up kept (its state), newest first, and then the binding itself.
TEST_F(BindingTest, ShutdownTakesTheTreeThenTheKeptObjectsThenItselfEachOnce) {
  Binding& binding = Binding::start(engine.services(), table);
  showThroughTable(binding, Text("hello"));
  ASSERT_FALSE(engine.liveParagraphs().empty());

  std::vector<std::string> released;
  for (const std::string name : {"first", "second"}) {
    binding.keepUntilShutdown(std::shared_ptr<void>(&released, [this, name, &released](void*) {
      released.push_back(name + (engine.liveParagraphs().empty() ? " after the tree" : " early") +
                         (Binding::instance() != nullptr ? ", bound" : ", unbound"));
    }));
  }

  table.shutdown(table.app);
  EXPECT_EQ(released, (std::vector<std::string>{"second after the tree, bound",
                                                "first after the tree, bound"}));
  EXPECT_EQ(Binding::instance(), nullptr);

  table.shutdown(table.app);
  EXPECT_EQ(released.size(), 2u) << "a second call finds nothing left to end";
  EXPECT_EQ(engine.badReleases, 0) << "the tree's text is released once";
}

TEST_F(BindingTest, OneRunsAtATimeAndAnotherMayStartAfterItStopped) {
  Binding& first = Binding::start(engine.services(), table);
  EXPECT_EQ(&Binding::ensureInitialized(), &first);

  VelistoAppCallbacks other{};
  EXPECT_THROW(Binding::start(engine.services(), other), std::logic_error);
  EXPECT_EQ(other.shutdown, nullptr) << "a refused start writes nothing";

  Binding::stop();
  EXPECT_THROW(Binding::ensureInitialized(), std::logic_error);
  Binding::stop();  // none running: nothing to do

  Binding& second = Binding::start(engine.services(), other);
  EXPECT_EQ(other.app, &second);
}

}  // namespace
}  // namespace ui
