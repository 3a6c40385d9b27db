/*
 * Checks that tickers turn frame timestamps into elapsed time and keep frames coming while they
 * run. The first tests drive a scheduler by hand, passing timestamps to runTickers and collecting
 * what the callbacks receive. The last one mounts a small stateful view whose state owns a ticker,
 * and follows it from init through the frames to dispose. In both cases the first tick after a
 * start sets the zero point, so absolute timestamps do not matter.
 */
#include "ui/core/ticker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "tests/ui/support/harness.h"
#include "ui/core/stateful_view.h"
#include "ui/views/sized_box.h"

namespace ui {
namespace {

using testing::Harness;

TEST(Ticker, ReportsTimeElapsedSinceItsFirstFrameFromTheFrameTimestamps) {
  int requests = 0;
  TickerScheduler scheduler([&] { ++requests; });
  std::vector<std::int64_t> elapsed;
  Ticker ticker(scheduler, [&](std::int64_t us) { elapsed.push_back(us); });
  ticker.start();
  EXPECT_EQ(requests, 1) << "starting asks for a frame";
  // The first timestamp is the origin: 5'016'667 - 5'000'000 gives the 16'667 expected second.
  for (std::int64_t t : {5'000'000, 5'016'667, 5'033'333, 5'070'000})
    scheduler.runTickers(t);
  EXPECT_EQ(elapsed, (std::vector<std::int64_t>{0, 16'667, 33'333, 70'000}));
  // One request comes from start() and one from each of the four runs.
  EXPECT_EQ(requests, 5) << "each frame asks for the next while it runs";
}

TEST(Ticker, StopsAndRestartsFromZero) {
  TickerScheduler scheduler([] {});
  std::vector<std::int64_t> elapsed;
  Ticker ticker(scheduler, [&](std::int64_t us) { elapsed.push_back(us); });
  ticker.start();
  scheduler.runTickers(100);
  scheduler.runTickers(200);
  ticker.stop();
  // Falls between stop and restart, so it leaves no entry. The restart then takes 1000 as its
  // origin, and 1500 reports 500 rather than a time counted from 100.
  scheduler.runTickers(300);
  EXPECT_FALSE(scheduler.hasActiveTickers());
  ticker.start();
  scheduler.runTickers(1000);
  scheduler.runTickers(1500);
  EXPECT_EQ(elapsed, (std::vector<std::int64_t>{0, 100, 0, 500}));
}

TEST(Ticker, OneTickerStoppingAnotherInItsCallbackSkipsIt) {
  TickerScheduler scheduler([] {});
  int secondTicks = 0;
  std::unique_ptr<Ticker> second;
  // The callback captures the pointer variable by reference, so it may be written before the
  // second ticker exists. It destroys that ticker while the scheduler is in the middle of a run.
  Ticker first(scheduler, [&](std::int64_t) { second.reset(); });
  second = std::make_unique<Ticker>(scheduler, [&](std::int64_t) { ++secondTicks; });
  // The first ticker is started first because it must be called before the second for the skip to
  // be seen.
  first.start();
  second->start();
  scheduler.runTickers(10);
  EXPECT_EQ(secondTicks, 0);
}

// Records what its ticker reports; the ticker goes with the state.
class Ticking : public StatefulView {
 public:
  explicit Ticking(std::vector<std::int64_t>& log) : log_(&log) {}
  std::unique_ptr<ViewStateBase> createState() const override;
  std::vector<std::int64_t>& log() const { return *log_; }

 private:
  // Not owned; the vector must outlive the view and its state.
  std::vector<std::int64_t>* log_;
};

class TickingState : public ViewState<Ticking> {
 public:
  void init() override {
    // The log is looked up through view() at each tick instead of being captured once.
    ticker_ = createTicker([this](std::int64_t us) { view().log().push_back(us); });
    ticker_->start();
  }
  AnyView build(BuildContext&) override { return SizedBox(1, 1); }
  void dispose() override {
    // The callback captures this state, so the ticker is destroyed before the base class disposes
    // of the rest.
    ticker_.reset();
    ViewState::dispose();
  }

 private:
  std::unique_ptr<Ticker> ticker_;
};

// Defined down here because make_unique needs the complete TickingState.
std::unique_ptr<ViewStateBase> Ticking::createState() const {
  return std::make_unique<TickingState>();
}

TEST(Ticker, AViewStatesTickerRunsFromTheFrameAfterItsFirstBuildUntilItsDisposal) {
  std::vector<std::int64_t> log;
  Harness h;
  h.show(Ticking(log));
  EXPECT_TRUE(log.empty()) << "started during the first frame's build";
  // This frame is the origin, so the next two report 8'333 and 25'000.
  h.frameAt(2'000'000);
  h.frameAt(2'008'333);
  h.frameAt(2'025'000);
  EXPECT_EQ(log, (std::vector<std::int64_t>{0, 8'333, 25'000}));

  h.show(SizedBox(1, 1));  // this frame still ticks before the build removes the view
  const std::size_t ticks = log.size();
  const int requests = h.engine.frameRequests;
  h.frame();
  EXPECT_EQ(log.size(), ticks);
  EXPECT_EQ(h.engine.frameRequests, requests) << "no ticker, no more frames";
}

}  // namespace
}  // namespace ui
