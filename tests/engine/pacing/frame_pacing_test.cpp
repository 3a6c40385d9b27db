/*
 * Drives the pacing state by hand: a request marks a frame as needed, a signal starts it, taking
 * it hands out the signal's time, and reporting it done allows the next. At most one frame is in
 * flight, and a suspended window starts none. The later tests cover the waiter, which blocks until
 * a frame is wanted and learns since when.
 */
#include "engine/src/pacing/frame_pacing.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace engine {
namespace {

TEST(FramePacing, SignalWithoutRequestStartsNoFrame) {
  FramePacing pacing;
  EXPECT_FALSE(pacing.signalled(1'000));
  EXPECT_EQ(pacing.takeBeginFrame(), std::nullopt);
}

TEST(FramePacing, RequestedFrameBeginsAtTheSignalsTime) {
  FramePacing pacing;
  pacing.requestFrame();
  ASSERT_TRUE(pacing.signalled(16'667));
  // The value is the time passed to signalled, not the time at which the frame is taken.
  EXPECT_EQ(pacing.takeBeginFrame(), 16'667);
  EXPECT_EQ(pacing.takeBeginFrame(), std::nullopt);  // handed out once
}

TEST(FramePacing, OneFrameInFlight) {
  FramePacing pacing;
  pacing.requestFrame();
  ASSERT_TRUE(pacing.signalled(1));
  ASSERT_EQ(pacing.takeBeginFrame(), 1);
  // A request made during a frame is kept, not lost: the signal at 2 is refused, but the one at 3
  // starts the frame without a new request.
  pacing.requestFrame();  // the app asks for the next frame while building this one
  EXPECT_FALSE(pacing.signalled(2)) << "a second frame started before the first was done";
  pacing.frameDone();
  EXPECT_TRUE(pacing.signalled(3));
  EXPECT_EQ(pacing.takeBeginFrame(), 3);
}

TEST(FramePacing, RequestsBeforeASignalMergeIntoOneFrame) {
  FramePacing pacing;
  pacing.requestFrame();
  pacing.requestFrame();
  ASSERT_TRUE(pacing.signalled(1));
  // The frame has to be reported done first. Otherwise the next signal would be refused for the
  // frame in flight, and the merging would not be tested.
  pacing.frameDone();
  EXPECT_FALSE(pacing.signalled(2));
}

TEST(FramePacing, SuspendedWindowGetsNoFramesUntilResumed) {
  FramePacing pacing;
  pacing.requestFrame();
  pacing.setSuspended(true);
  EXPECT_FALSE(pacing.signalled(1));
  pacing.setSuspended(false);
  // The request survived the suspension.
  EXPECT_TRUE(pacing.signalled(2));
  EXPECT_EQ(pacing.takeBeginFrame(), 2);
}

// The waiter may run long after the main thread made a frame wanted; the grid's next tick is
// counted from when that happened, so the clock is read on the main thread's side.
TEST(FramePacing, TheWaiterLearnsSinceWhenAFrameIsWanted) {
  enum What { kRequest, kSignal, kDone, kSuspend, kResume };
  struct Step {
    int64_t atNs;
    What what;
  };
  struct Case {
    const char* why;
    std::vector<Step> steps;
    int64_t wantedSinceNs;
  };
  // A frame is wanted once it is requested, none is in flight and the window is not suspended. The
  // expected time is when the last of these became true. With a request at 200 during a frame that
  // ends at 300, that is 300; with a request at 360 in a window suspended until 700, it is 700.
  const Case kCases[] = {
      {"a first request", {{100, kRequest}}, 100},
      {"asked for during the frame: wanted once the frame is done",
       {{100, kRequest}, {150, kSignal}, {200, kRequest}, {300, kDone}},
       300},
      {"asked for only after the frame was done",
       {{100, kRequest}, {150, kSignal}, {300, kDone}, {500, kRequest}},
       500},
      {"a second request while wanted changes nothing",
       {{100, kRequest}, {150, kSignal}, {300, kDone}, {350, kRequest}, {400, kRequest}},
       350},
      {"wanted again when the window is shown again",
       {{100, kRequest},
        {150, kSignal},
        {300, kDone},
        {320, kSuspend},
        {360, kRequest},
        {700, kResume}},
       700},
  };
  for (const Case& c : kCases) {
    // The pacing reads this variable as its clock through a reference, so it is declared first and
    // outlives it. Each step sets the time before it acts.
    int64_t now = 0;
    FramePacing pacing([&now] { return now; });
    for (const Step& step : c.steps) {
      now = step.atNs;
      switch (step.what) {
        case kRequest:
          pacing.requestFrame();
          break;
        case kSignal:
          ASSERT_TRUE(pacing.signalled(1)) << c.why;
          break;
        case kDone:
          pacing.frameDone();
          break;
        case kSuspend:
          pacing.setSuspended(true);
          break;
        case kResume:
          pacing.setSuspended(false);
          break;
      }
    }
    // If the clock were read in the wait itself, the result would be 999,999 in each case.
    now = 999'999;  // the waiter gets round to it much later
    EXPECT_EQ(pacing.waitUntilWanted(), c.wantedSinceNs) << c.why;
  }
}

TEST(FramePacing, WaiterBlocksUntilAFrameIsWantedAndEndsOnStop) {
  FramePacing pacing;
  // The other thread may start waiting before or after the request below; both orders have to give
  // a value.
  auto wanted = std::async(std::launch::async, [&] { return pacing.waitUntilWanted(); });
  pacing.requestFrame();
  EXPECT_TRUE(wanted.get());

  // The request above was never used up by a signal, so without suspending, the second wait would
  // return a time at once. Now only stop can end it, and the empty result tells the waiter to
  // finish.
  pacing.setSuspended(true);
  auto stopped = std::async(std::launch::async, [&] { return pacing.waitUntilWanted(); });
  pacing.stop();
  EXPECT_FALSE(stopped.get());
}

}  // namespace
}  // namespace engine
