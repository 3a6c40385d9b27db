#include "engine/src/pacing/frame_latency_pacing_signal_windows.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "tests/engine/support/fake_pacing_signal.h"

namespace engine {
namespace {

using testing::FakePacingSignal;

// A semaphore behaves like the swap chain's waitable: one count per finished frame, one at start.
class FakeWaitable {
 public:
  FakeWaitable() : handle_(CreateSemaphoreW(nullptr, 1, 16, nullptr)) {}
  ~FakeWaitable() { CloseHandle(handle_); }
  FakeWaitable(const FakeWaitable&) = delete;
  FakeWaitable& operator=(const FakeWaitable&) = delete;

  HANDLE handle() const { return handle_; }
  void frameShown() { ReleaseSemaphore(handle_, 1, nullptr); }

 private:
  HANDLE handle_;
};

TEST(FrameLatencyPacingSignal, EachPresentIsWaitedForOnTheWaitableInOrder) {
  FakeWaitable waitable;
  FakePacingSignal idle;
  FrameLatencyPacingSignal signal(waitable.handle(), idle);
  std::optional<int64_t> previous = signal.wait();  // the count the waitable starts with
  ASSERT_TRUE(previous.has_value());
  for (int i = 0; i < 5; ++i) {
    signal.presented();
    waitable.frameShown();
    const std::optional<int64_t> next = signal.wait();
    ASSERT_TRUE(next.has_value());
    EXPECT_GE(*next, *previous);
    previous = next;
  }
  EXPECT_EQ(idle.waits(), 0);
}

TEST(FrameLatencyPacingSignal, WithoutAnOutstandingPresentTheIdleSignalStandsIn) {
  FakeWaitable waitable;
  FakePacingSignal idle;
  FrameLatencyPacingSignal signal(waitable.handle(), idle);
  ASSERT_TRUE(signal.wait().has_value());
  // The app submitted nothing: waiting on the waitable would never end.
  auto waiting = std::async(std::launch::async, [&] { return signal.waitAfter(99'000); });
  idle.fireWhenWaiting(1, 123'456);
  EXPECT_EQ(waiting.get(), 123'456);
  // The idle ticks count from when the frame was wanted, as the timer's own do.
  EXPECT_EQ(idle.wantedSince(), (std::vector<int64_t>{99'000}));
}

TEST(FrameLatencyPacingSignal, InterruptEndsAWaitOnTheWaitable) {
  FakeWaitable waitable;
  FakePacingSignal idle;
  FrameLatencyPacingSignal signal(waitable.handle(), idle);
  ASSERT_TRUE(signal.wait().has_value());
  signal.presented();  // outstanding, but the display never shows it
  auto waiting = std::async(std::launch::async, [&] { return signal.wait(); });
  signal.interrupt();
  EXPECT_EQ(waiting.get(), std::nullopt);
}

}  // namespace
}  // namespace engine
