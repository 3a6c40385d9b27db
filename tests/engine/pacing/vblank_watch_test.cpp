#include "engine/src/pacing/vblank_watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// An output whose blanks the test scripts; with nothing scripted, a wait blocks until more
// comes or the script is closed, and the test can wait until the script is used up.
struct Script {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::optional<VblankWake>> wakes;
  bool waiting = false;  // a wait blocks on an empty script
  bool closed = false;
  bool gone = false;  // the output was let go: the watch's thread ended

  void add(std::optional<VblankWake> wake) {
    std::lock_guard lock(mutex);
    wakes.push_back(wake);
    changed.notify_all();
  }
  void awaitUsedUp() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return waiting && wakes.empty(); });
  }
  void awaitGone() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return gone; });
  }
  void close() {
    std::lock_guard lock(mutex);
    closed = true;
    changed.notify_all();
  }
};

class FakeOutput final : public VblankOutput {
 public:
  explicit FakeOutput(std::shared_ptr<Script> script) : script_(std::move(script)) {}
  ~FakeOutput() override {
    std::lock_guard lock(script_->mutex);
    script_->gone = true;
    script_->changed.notify_all();
  }
  std::optional<VblankWake> wait() override {
    std::unique_lock lock(script_->mutex);
    script_->waiting = script_->wakes.empty();
    script_->changed.notify_all();
    script_->changed.wait(lock, [this] { return script_->closed || !script_->wakes.empty(); });
    script_->waiting = false;
    if (script_->wakes.empty())
      return std::nullopt;
    const std::optional<VblankWake> wake = script_->wakes.front();
    script_->wakes.pop_front();
    return wake;
  }

 private:
  std::shared_ptr<Script> script_;
};

class VblankWatchTest : public ::testing::Test {
 protected:
  ~VblankWatchTest() override {
    watch.reset();
    script->close();
  }

  void start() {
    watch = std::make_unique<VblankWatch>(
        std::make_unique<FakeOutput>(script),
        [this](const VlRefresh& refresh) {
          std::lock_guard lock(toldMutex);
          told.push_back(refresh);
        },
        [this] { return nowUs.load(); });
  }
  // `count` blanks at `hz` from `fromUs`, each `refreshes` apart as the output counts them.
  int64_t blanks(int count, double hz, int64_t fromUs, uint32_t refreshes = 0, int step = 1) {
    int64_t last = fromUs;
    for (int i = 0; i < count; ++i) {
      last = fromUs + std::llround(i * step * 1e6 / hz);
      script->add(VblankWake{last, refreshes});
    }
    nowUs = last;
    return last;
  }
  std::vector<VlRefresh> toldSoFar() {
    std::lock_guard lock(toldMutex);
    return told;
  }

  std::shared_ptr<Script> script = std::make_shared<Script>();
  std::atomic<int64_t> nowUs{0};
  std::mutex toldMutex;
  std::vector<VlRefresh> told;
  std::unique_ptr<VblankWatch> watch;
};

TEST_F(VblankWatchTest, SteadyDisplaysAreTrustedAfterPlausiblePeriodsAndEachBlankIsTold) {
  for (const double hz : {60.0, 144.0, 59.94, 240.0, 24.0}) {
    SCOPED_TRACE(hz);
    script = std::make_shared<Script>();
    told.clear();
    start();
    blanks(VblankWatch::kSteadyWakes + 1, hz, 1'000'000);
    script->awaitUsedUp();
    EXPECT_FALSE(watch->trusted()) << "not before enough periods agree";
    const int64_t last =
        blanks(20, hz, 1'000'000 + std::llround((VblankWatch::kSteadyWakes + 1) * 1e6 / hz));
    script->awaitUsedUp();
    EXPECT_TRUE(watch->trusted());
    EXPECT_NEAR(static_cast<double>(watch->periodUs()), 1e6 / hz, 1e6 / hz * 0.01);
    const std::vector<VlRefresh> refreshes = toldSoFar();
    ASSERT_FALSE(refreshes.empty());
    EXPECT_EQ(refreshes.back().refreshUs, last);
    for (size_t i = 1; i < refreshes.size(); ++i) {
      EXPECT_GT(refreshes[i].refreshUs, refreshes[i - 1].refreshUs);
      EXPECT_EQ(refreshes[i].refreshes, 1u);
    }
    watch.reset();
    script->close();
  }
}

TEST_F(VblankWatchTest, ABlankSleptThroughCountsAsTheRefreshesItSpans) {
  start();
  const int64_t last = blanks(12, 60.0, 0);
  // The next wake-up comes three periods on; then the output's own counts are taken as given.
  script->add(VblankWake{last + 50'000, 0});
  script->add(VblankWake{last + 50'000 + 33'333, 2});
  nowUs = last + 83'333;
  script->awaitUsedUp();
  const std::vector<VlRefresh> refreshes = toldSoFar();
  ASSERT_GE(refreshes.size(), 2u);
  EXPECT_EQ(refreshes[refreshes.size() - 2].refreshes, 3u);
  EXPECT_EQ(refreshes.back().refreshes, 2u);
  EXPECT_TRUE(watch->trusted());
}

TEST_F(VblankWatchTest, OutputsThatReturnAtOnceFailOrStallAreDropped) {
  struct Case {
    const char* name;
    std::vector<std::optional<VblankWake>> after;  // times past a steady 60 Hz's last blank
  };
  const std::vector<Case> cases = {
      {"returns at once", {VblankWake{1, 0}, VblankWake{2, 0}, VblankWake{3, 0}, VblankWake{4, 0}}},
      {"fails", {std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
      {"returns after a stall", {VblankWake{VblankWatch::kStallUs + 50'000, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script = std::make_shared<Script>();
    start();
    const int64_t last = blanks(VblankWatch::kSteadyWakes + 4, 60.0, 1'000'000);
    script->awaitUsedUp();
    ASSERT_TRUE(watch->trusted());
    for (const std::optional<VblankWake>& wake : c.after)
      script->add(wake ? std::optional<VblankWake>(VblankWake{last + wake->timeUs, 0}) : wake);
    // The thread gives up and ends by itself, with the clock still at the last good blank.
    script->awaitGone();
    EXPECT_TRUE(watch->dropped());
    EXPECT_FALSE(watch->trusted());
    watch.reset();
  }
}

TEST_F(VblankWatchTest, AWaitThatNeverReturnsIsDroppedByTheClock) {
  start();
  const int64_t last = blanks(VblankWatch::kSteadyWakes + 4, 60.0, 1'000'000);
  script->awaitUsedUp();
  nowUs = last + VblankWatch::kStallUs;
  EXPECT_TRUE(watch->trusted());
  nowUs = last + VblankWatch::kStallUs + 1;
  EXPECT_FALSE(watch->trusted());
  EXPECT_TRUE(watch->dropped());
  nowUs = last;
  EXPECT_FALSE(watch->trusted()) << "dropped for good";
}

TEST_F(VblankWatchTest, WildPeriodsOrANewRateEarnTrustAgain) {
  start();
  int64_t last = blanks(VblankWatch::kSteadyWakes + 4, 60.0, 0);
  script->awaitUsedUp();
  ASSERT_TRUE(watch->trusted());
  // One wake-up held back by the scheduler costs no trust.
  last += 16'667 + 9'000;
  script->add(VblankWake{last, 0});
  last = blanks(4, 60.0, last + 16'667);
  script->awaitUsedUp();
  EXPECT_TRUE(watch->trusted());
  EXPECT_NEAR(static_cast<double>(watch->periodUs()), 16'667, 170);
  // The mode switches to 144 Hz: no longer the period it trusted.
  last = blanks(VblankWatch::kStrikes + 1, 144.0, last + 6'944);
  script->awaitUsedUp();
  EXPECT_FALSE(watch->trusted());
  EXPECT_FALSE(watch->dropped());
  blanks(VblankWatch::kSteadyWakes + 2, 144.0, last + 6'944);
  script->awaitUsedUp();
  EXPECT_TRUE(watch->trusted());
  EXPECT_NEAR(static_cast<double>(watch->periodUs()), 6'944, 70);
}

TEST_F(VblankWatchTest, StoppingDoesNotWaitForAWaitThatHasNotReturned) {
  start();
  blanks(3, 60.0, 0);
  script->awaitUsedUp();
  // The output's wait is blocked now and nothing will end it before the watch goes.
  watch.reset();
  // Whatever the output returns afterwards reaches nobody.
  const size_t before = toldSoFar().size();
  blanks(VblankWatch::kSteadyWakes + 4, 60.0, 100'000);
  script->close();
  EXPECT_EQ(toldSoFar().size(), before);
}

TEST(TimingSourceChoiceTest, TheBestSourceAtHandIsChosen) {
  struct Case {
    bool vblank, display, simulated;
    uint32_t source;
  };
  for (const Case& c : std::vector<Case>{
           {true, true, false, VL_TIMING_VBLANK},
           {true, false, true, VL_TIMING_VBLANK},
           {false, true, false, VL_TIMING_DISPLAY},
           {false, true, true, VL_TIMING_DISPLAY},
           {false, false, false, VL_TIMING_SWAPCHAIN},
           {false, false, true, VL_TIMING_TIMER},
       }) {
    EXPECT_EQ(chooseTimingSource(c.vblank, c.display, c.simulated), c.source)
        << c.vblank << c.display << c.simulated;
  }
}

}  // namespace
}  // namespace engine
