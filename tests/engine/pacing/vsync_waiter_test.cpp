#include "engine/src/pacing/vsync_waiter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "engine/src/pacing/frame_pacing.h"
#include "tests/engine/support/fake_pacing_signal.h"

namespace engine {
namespace {

using testing::FakePacingSignal;

// Stands in for the main thread: counts wake-ups and takes the frames they announce.
class MainThread {
 public:
  void wake() {
    std::lock_guard lock(mutex_);
    ++wakes_;
    changed_.notify_all();
  }

  // Waits for the next wake-up and takes its frame, as the engine's main loop does.
  std::optional<int64_t> nextFrame(FramePacing& pacing) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return wakes_ > taken_; });
    ++taken_;
    return pacing.takeBeginFrame();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int wakes_ = 0;
  int taken_ = 0;
};

TEST(VsyncWaiter, FramesBeginAtTheSignalsTimestampsInOrder) {
  FramePacing pacing;
  FakePacingSignal signal;
  MainThread main;
  std::vector<int64_t> frames;
  {
    VsyncWaiter waiter(pacing, signal, [&] { main.wake(); });
    const int64_t kSignals[] = {16'667, 33'334, 50'000, 66'667};
    for (int i = 0; i < 4; ++i) {
      pacing.requestFrame();
      signal.fireWhenWaiting(i + 1, kSignals[i]);
      const std::optional<int64_t> frame = main.nextFrame(pacing);
      ASSERT_TRUE(frame.has_value());
      frames.push_back(*frame);
      pacing.frameDone();
    }
  }
  EXPECT_EQ(frames, (std::vector<int64_t>{16'667, 33'334, 50'000, 66'667}));
}

TEST(VsyncWaiter, TellsTheSignalSinceWhenEachFrameWasWanted) {
  std::atomic<int64_t> now{1'000};
  FramePacing pacing([&now] { return now.load(); });
  FakePacingSignal signal;
  MainThread main;
  {
    VsyncWaiter waiter(pacing, signal, [&] { main.wake(); });
    pacing.requestFrame();
    signal.fireWhenWaiting(1, 1);
    ASSERT_EQ(main.nextFrame(pacing), 1);
    pacing.requestFrame();
    now = 5'000;
    pacing.frameDone();
    signal.fireWhenWaiting(2, 2);
    ASSERT_EQ(main.nextFrame(pacing), 2);
  }
  EXPECT_EQ(signal.wantedSince(), (std::vector<int64_t>{1'000, 5'000}));
}

TEST(VsyncWaiter, WaitsForNoSignalWhileNoFrameIsRequested) {
  FramePacing pacing;
  FakePacingSignal signal;
  MainThread main;
  {
    VsyncWaiter waiter(pacing, signal, [&] { main.wake(); });
    pacing.requestFrame();
    signal.fireWhenWaiting(1, 100);
    ASSERT_EQ(main.nextFrame(pacing), 100);
    pacing.frameDone();
    // Nothing requested from here on: the waiter must sit on the request, not on the signal.
  }
  EXPECT_EQ(signal.waits(), 1);
}

TEST(VsyncWaiter, StopsWhileWaitingForASignal) {
  FramePacing pacing;
  FakePacingSignal signal;
  {
    VsyncWaiter waiter(pacing, signal, [] {});
    pacing.requestFrame();
    signal.awaitWaits(1);
    // Destroyed mid-wait: the signal is interrupted and the thread joins.
  }
  EXPECT_EQ(pacing.takeBeginFrame(), std::nullopt);
}

}  // namespace
}  // namespace engine
