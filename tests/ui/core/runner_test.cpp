#include "ui/core/runner.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "state/container.h"
#include "tests/ui/support/counter.h"
#include "tests/ui/support/harness.h"
#include "ui/core/inherited.h"
#include "ui/core/state_scope.h"
#include "ui/core/stateful_view.h"
#include "ui/core/stateless_view.h"
#include "ui/core/ticker.h"
#include "ui/views/flex.h"
#include "ui/views/sized_box.h"
#include "ui/views/text.h"

namespace ui {
namespace {

using testing::Counter;
using testing::Harness;

const state::NotifierProvider<Counter> firstCounter("firstCounter");
const state::NotifierProvider<Counter> secondCounter("secondCounter");

using BuildLog = std::map<std::string, int>;

// Shows a provider's value (or a fixed text) and counts its builds.
class Counted : public StatelessView {
 public:
  Counted(BuildLog& log, std::string name,
          const state::NotifierProvider<Counter>* watched = nullptr)
      : log_(&log), name_(std::move(name)), watched_(watched) {}
  AnyView build(BuildContext& context) const override {
    ++(*log_)[name_];
    const int value = watched_ != nullptr ? context.watch(*watched_) : 0;
    return Text(name_ + "=" + std::to_string(value));
  }

 private:
  BuildLog* log_;
  std::string name_;
  const state::NotifierProvider<Counter>* watched_;
};

TEST(Runner, RebuildsOnlyTheViewsThatWatchTheChangedProvider) {
  state::Container container;
  BuildLog log;
  Harness h;
  h.show(StateScope(container, Column({Counted(log, "first", &firstCounter), Counted(log, "plain"),
                                       Counted(log, "second", &secondCounter)})));
  ASSERT_EQ(log, (BuildLog{{"first", 1}, {"plain", 1}, {"second", 1}}));

  const int requestsBefore = h.engine.frameRequests;
  container.notifier(firstCounter).increment();
  EXPECT_EQ(h.engine.frameRequests, requestsBefore + 1) << "a change asks for one frame";
  h.frame();

  EXPECT_EQ(log, (BuildLog{{"first", 2}, {"plain", 1}, {"second", 1}}));
  EXPECT_EQ(h.engine.drawnTexts(), (std::vector<std::string>{"first=1", "plain=0", "second=0"}));
}

TEST(Runner, AFrameWithoutChangesRebuildsNothing) {
  state::Container container;
  BuildLog log;
  Harness h;
  h.show(
      StateScope(container, Column({Counted(log, "first", &firstCounter), Counted(log, "plain")})));
  h.frame();
  h.frame();
  EXPECT_EQ(log, (BuildLog{{"first", 1}, {"plain", 1}}));
}

TEST(Runner, StopsListeningToAProviderTheViewNoLongerWatches) {
  state::Container container;
  BuildLog log;
  bool watching = true;
  class Switching : public StatelessView {
   public:
    Switching(BuildLog& log, bool& watching) : log_(&log), watching_(&watching) {}
    AnyView build(BuildContext& context) const override {
      ++(*log_)["switching"];
      if (*watching_)
        context.watch(firstCounter);
      return SizedBox(10, 10);
    }

   private:
    BuildLog* log_;
    bool* watching_;
  };
  Harness h;
  h.show(StateScope(container, Switching(log, watching)));
  watching = false;
  container.notifier(firstCounter).increment();
  h.frame();
  ASSERT_EQ(log["switching"], 2);
  container.notifier(firstCounter).increment();
  h.frame();
  EXPECT_EQ(log["switching"], 2);
}

// A stateful view whose parent keeps handing it the very same child description.
class Holder : public StatefulView {
 public:
  Holder(BuildLog& log, AnyView child) : log_(&log), child_(std::move(child)) {}
  std::unique_ptr<ViewStateBase> createState() const override;
  BuildLog& log() const { return *log_; }
  const AnyView& child() const { return child_; }

 private:
  BuildLog* log_;
  AnyView child_;
};

class HolderState : public ViewState<Holder> {
 public:
  AnyView build(BuildContext& context) override {
    ++view().log()["holder"];
    context.watch(firstCounter);
    return view().child();
  }
};

std::unique_ptr<ViewStateBase> Holder::createState() const {
  return std::make_unique<HolderState>();
}

TEST(Runner, AParentRebuildKeepsAnUnchangedChildDescriptionWithoutRebuildingIt) {
  state::Container container;
  BuildLog log;
  Harness h;
  h.show(StateScope(container, Holder(log, Counted(log, "child"))));
  container.notifier(firstCounter).increment();
  h.frame();
  EXPECT_EQ(log, (BuildLog{{"child", 1}, {"holder", 2}}));
}

// Keeps a number across rebuilds and records its disposal.
class Keeper : public StatefulView {
 public:
  Keeper(std::string name, int initial, std::vector<std::string>& disposed)
      : name_(std::move(name)), initial_(initial), disposed_(&disposed) {}
  std::unique_ptr<ViewStateBase> createState() const override;
  const std::string& name() const { return name_; }
  int initial() const { return initial_; }
  std::vector<std::string>& disposed() const { return *disposed_; }

 private:
  std::string name_;
  int initial_;
  std::vector<std::string>* disposed_;
};

class KeeperState : public ViewState<Keeper> {
 public:
  void init() override { value_ = view().initial(); }
  AnyView build(BuildContext&) override {
    return Text(view().name() + ":" + std::to_string(value_));
  }
  void dispose() override {
    view().disposed().push_back(view().name());
    ViewState::dispose();
  }

 private:
  int value_ = 0;
};

std::unique_ptr<ViewStateBase> Keeper::createState() const {
  return std::make_unique<KeeperState>();
}

TEST(Runner, KeyedStatesFollowTheirViewsWhenSiblingsAreReordered) {
  std::vector<std::string> disposed;
  Harness h;
  h.show(Column({keyed("a", Keeper("a", 1, disposed)), keyed("b", Keeper("b", 2, disposed))}));
  // The same keys in the other order, with new initial values that a kept state ignores.
  h.show(Column({keyed("b", Keeper("b", 20, disposed)), keyed("a", Keeper("a", 10, disposed))}));
  EXPECT_EQ(h.engine.drawnTexts(), (std::vector<std::string>{"b:2", "a:1"}));
  EXPECT_TRUE(disposed.empty());
}

TEST(Runner, AStateIsDisposedOnceWhenItsViewLeavesAndANewOneStartsFresh) {
  std::vector<std::string> disposed;
  Harness h;
  h.show(Column({Keeper("x", 1, disposed)}));
  h.show(Column({SizedBox(1, 1)}));
  EXPECT_EQ(disposed, std::vector<std::string>{"x"});
  h.show(Column({Keeper("x", 5, disposed)}));
  EXPECT_EQ(h.engine.drawnTexts(), std::vector<std::string>{"x:5"});
  EXPECT_EQ(disposed, std::vector<std::string>{"x"});
}

class Depending : public StatelessView {
 public:
  Depending(BuildLog& log, std::string name, bool depends)
      : log_(&log), name_(std::move(name)), depends_(depends) {}
  AnyView build(BuildContext& context) const override {
    ++(*log_)[name_];
    const int* value = depends_ ? context.dependOn<int>() : context.find<int>();
    return Text(name_ + std::to_string(value != nullptr ? *value : -1));
  }

 private:
  BuildLog* log_;
  std::string name_;
  bool depends_;
};

TEST(Runner, AnInheritedValueRebuildsItsDependentsOnlyWhenItChanges) {
  BuildLog log;
  const AnyView children =
      Column({Depending(log, "dependent", true), Depending(log, "reader", false)});
  Harness h;
  h.show(Inherited<int>(1, children));
  h.show(Inherited<int>(1, children));
  EXPECT_EQ(log, (BuildLog{{"dependent", 1}, {"reader", 1}})) << "same value";
  h.show(Inherited<int>(2, children));
  EXPECT_EQ(log, (BuildLog{{"dependent", 2}, {"reader", 1}}));
  EXPECT_EQ(h.engine.drawnTexts(), (std::vector<std::string>{"dependent2", "reader1"}));
}

TEST(Runner, ReusesOneDisplayListOnceWarm) {
  state::Container container;
  BuildLog log;
  Harness h;
  h.show(StateScope(container, Column({Counted(log, "first", &firstCounter), Counted(log, "x")})));
  for (int i = 0; i < 3; ++i) {
    container.notifier(firstCounter).increment();
    h.frame();
  }
  const VlCommand* data = h.runner.displayList().data();
  const std::size_t capacity = h.runner.displayList().capacity();
  for (int i = 0; i < 5; ++i) {
    container.notifier(firstCounter).increment();
    h.frame();
  }
  EXPECT_EQ(h.runner.displayList().data(), data);
  EXPECT_EQ(h.runner.displayList().capacity(), capacity);
}

TEST(Runner, ReleasesReplacedParagraphsOnlyAfterTheNextFrameIsSubmitted) {
  state::Container container;
  BuildLog log;
  Harness h;
  h.show(StateScope(container, Counted(log, "first", &firstCounter)));
  ASSERT_EQ(h.engine.liveParagraphs().size(), 1u);
  const std::uint64_t shown = h.engine.lastFrame.back().paragraph;

  container.notifier(firstCounter).increment();
  h.frame();
  // The old text was still live while the new frame was built; now only the new one is.
  EXPECT_EQ(h.engine.liveParagraphs().size(), 1u);
  EXPECT_EQ(h.engine.paragraph(shown), nullptr);
  EXPECT_EQ(h.engine.drawnTexts(), std::vector<std::string>{"first=1"});
  EXPECT_EQ(h.engine.badReleases, 0);

  h.runner.shutdown();
  EXPECT_TRUE(h.engine.liveParagraphs().empty());
  EXPECT_EQ(h.engine.badReleases, 0);
}

TEST(Runner, ShapesUnchangedTextOnlyOnce) {
  BuildLog log;
  Harness h;
  h.show(Column({Text("steady"), Text("also steady")}));
  const int calls = h.engine.layoutCalls;
  h.runner.metricsChanged(800, 601, 1);  // relayout from the root down
  h.frame();
  h.frame();
  EXPECT_EQ(h.engine.layoutCalls, calls);
}

TEST(Runner, AsksForOneFrameHoweverManyChangesComeBeforeIt) {
  state::Container container;
  BuildLog log;
  Harness h;
  h.show(StateScope(container, Column({Counted(log, "first", &firstCounter),
                                       Counted(log, "second", &secondCounter)})));
  const int before = h.engine.frameRequests;
  container.notifier(firstCounter).increment();
  container.notifier(secondCounter).increment();
  container.notifier(firstCounter).increment();
  EXPECT_EQ(h.engine.frameRequests, before + 1);
  h.frame();
  EXPECT_EQ(h.engine.frameRequests, before + 1) << "nothing left to do";
}

// Shows a text or a box depending on a provider: its render box changes kind between rebuilds.
class Switcher : public StatelessView {
 public:
  AnyView build(BuildContext& context) const override {
    if (context.watch(firstCounter) % 2 == 0)
      return Text("even");
    return SizedBox(30, 30);
  }
};

TEST(Runner, AViewThatSwitchesToAnotherKindOfBoxIsPlacedLikeTheOneBefore) {
  state::Container container;
  Harness h;
  h.show(StateScope(container, Column({Text("above"), Switcher(), Text("below")},
                                      {.crossAxisAlignment = CrossAxisAlignment::start})));
  EXPECT_EQ(h.engine.textPosition("below")->y, 2 * 14 * 1.2f);
  container.notifier(firstCounter).increment();
  h.frame();
  EXPECT_EQ(h.engine.drawnTexts(), (std::vector<std::string>{"above", "below"}));
  EXPECT_EQ(h.engine.textPosition("below")->y, 14 * 1.2f + 30);
  container.notifier(firstCounter).increment();
  h.frame();
  EXPECT_EQ(h.engine.drawnTexts(), (std::vector<std::string>{"above", "even", "below"}));
}

// The frame stream comes before the tickers, so what it moves is fresh for them and the build;
// a removed listener hears nothing more.
TEST(Runner, AFrameListenerHearsEachFrameBeforeTheTickers) {
  Harness h;
  std::vector<std::string> heard;
  Ticker ticker(h.runner.tickers(),
                [&](std::int64_t elapsed) { heard.push_back("tick " + std::to_string(elapsed)); });
  h.show(Text("x"));
  state::Subscription frames = h.runner.addFrameListener([&](const FrameBegun& frame) {
    heard.push_back("frame " + std::to_string(frame.frameTimeUs));
  });
  ticker.start();
  h.frameAt(2'000'000);
  h.frameAt(2'016'000);
  frames.reset();
  h.frameAt(2'032'000);
  EXPECT_EQ(heard, (std::vector<std::string>{"frame 2000000", "tick 0", "frame 2016000",
                                             "tick 16000", "tick 32000"}));
}

// The display's news reach each listener until its subscription ends; one kept past the runner
// ends without touching it.
TEST(Runner, EachDisplayListenerHearsUntilItsSubscriptionEndsAndMayOutliveTheRunner) {
  std::vector<std::string> heard;
  std::vector<state::Subscription> kept;
  {
    Harness h;
    h.show(Text("x"));
    kept.push_back(h.runner.addDisplayListener([&] { heard.push_back("mode"); }));
    kept.push_back(h.runner.addFrameShownListener([&](const FrameShown& frame) {
      heard.push_back("shown");
      heard.back() += std::to_string(frame.shownUs);
    }));
    kept.push_back(h.runner.addDisplayRefreshedListener([&](const DisplayRefresh& refresh) {
      heard.push_back("refresh");
      heard.back() += std::to_string(refresh.refreshUs);
    }));
    const auto tell = [&h](std::int64_t us) {
      h.runner.displayChanged();
      h.runner.frameShown(FrameShown{us, 1});
      h.runner.displayRefreshed(DisplayRefresh{us, 1});
    };
    tell(1);
    kept[1].reset();
    tell(2);
  }
  kept.clear();
  EXPECT_EQ(heard, (std::vector<std::string>{"mode", "shown1", "refresh1", "mode", "refresh2"}));
}

TEST(Runner, WatchingWithoutAStateScopeIsAProgrammingError) {
  BuildLog log;
  Harness h;
  EXPECT_THROW(h.show(Counted(log, "first", &firstCounter)), std::logic_error);
}

}  // namespace
}  // namespace ui
