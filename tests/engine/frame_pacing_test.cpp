#include "engine/src/pacing/frame_pacing.h"

#include <gtest/gtest.h>

#include <future>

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
  EXPECT_EQ(pacing.takeBeginFrame(), 16'667);
  EXPECT_EQ(pacing.takeBeginFrame(), std::nullopt);  // handed out once
}

TEST(FramePacing, OneFrameInFlight) {
  FramePacing pacing;
  pacing.requestFrame();
  ASSERT_TRUE(pacing.signalled(1));
  ASSERT_EQ(pacing.takeBeginFrame(), 1);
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

TEST(FramePacing, WaiterBlocksUntilAFrameIsWantedAndEndsOnStop) {
  FramePacing pacing;
  auto wanted = std::async(std::launch::async, [&] { return pacing.waitUntilWanted(); });
  pacing.requestFrame();
  EXPECT_TRUE(wanted.get());

  pacing.setSuspended(true);
  auto stopped = std::async(std::launch::async, [&] { return pacing.waitUntilWanted(); });
  pacing.stop();
  EXPECT_FALSE(stopped.get());
}

}  // namespace
}  // namespace engine
