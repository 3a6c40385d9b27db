#include "app/product/logic/fps_controller.h"

#include <gtest/gtest.h>

#include "app/product/di/fps_provider.h"

namespace app::product {
namespace {

TEST(FpsController, FreshControllerShowsNothing) {
  state::Container container;
  EXPECT_EQ(container.read(fpsProvider), 0);
  auto& controller = container.notifier(fpsProvider);
  EXPECT_EQ(controller.lastElapsedUs(), 0);
  EXPECT_EQ(controller.meter().fpsAt(controller.lastElapsedUs()), 0);
  EXPECT_FALSE(controller.meter().avgFrameMsAt(0));
  EXPECT_FALSE(controller.meter().worstFrameMs());
}

TEST(FpsController, TickRecordsFrameAndNotifiesWatchersEveryTime) {
  state::Container container;
  int notified = 0;
  auto subscription = container.listen(fpsProvider, [&] { ++notified; });
  auto& controller = container.notifier(fpsProvider);
  controller.tick(5'000);
  EXPECT_EQ(container.read(fpsProvider), 1);
  EXPECT_TRUE(controller.meter().samples().empty());
  controller.tick(21'000);
  EXPECT_EQ(container.read(fpsProvider), 2);
  EXPECT_EQ(controller.lastElapsedUs(), 21'000);
  ASSERT_EQ(controller.meter().samples().size(), 1u);
  EXPECT_EQ(controller.meter().samples()[0].intervalUs, 16'000);
  EXPECT_EQ(notified, 2);
}

TEST(FpsController, ResetKeepsLastElapsedAndRestartsTheMeter) {
  state::Container container;
  auto& controller = container.notifier(fpsProvider);
  for (std::int64_t t = 0; t <= 2'000'000; t += 10'000)
    controller.tick(t);
  ASSERT_EQ(controller.meter().fpsAt(controller.lastElapsedUs()), 101);
  controller.reset();
  EXPECT_EQ(container.read(fpsProvider), 0);
  EXPECT_EQ(controller.lastElapsedUs(), 2'000'000);
  EXPECT_EQ(controller.meter().fpsAt(2'000'000), 0);
  controller.tick(2'010'000);
  EXPECT_FALSE(controller.meter().worstFrameMs());
  controller.tick(2'020'000);
  EXPECT_DOUBLE_EQ(*controller.meter().worstFrameMs(), 10.0);
}

class JumpingController : public FpsController {
 public:
  void jumpTo(int value) { setState(value); }
};

TEST(FpsController, TickCounterWrapsToZeroAndStillNotifies) {
  const state::NotifierProvider<JumpingController> provider("jumping");
  state::Container container;
  auto& controller = container.notifier(provider);
  controller.jumpTo(FpsController::kTickModulus - 1);
  int notified = 0;
  auto subscription = container.listen(provider, [&] { ++notified; });
  controller.tick(1);
  EXPECT_EQ(container.read(provider), 0);
  EXPECT_EQ(notified, 1);
}

TEST(FpsController, ResetAfterNextFrameDropsTheIntervalThatEndsThatFrame) {
  state::Container container;
  auto& controller = container.notifier(fpsProvider);
  for (std::int64_t t = 0; t <= 1'000'000; t += 10'000)
    controller.tick(t);
  controller.resetAfterNextFrame();
  // The frame that follows is built at 1.01 s and ends 300 ms later.
  controller.tick(1'010'000);
  EXPECT_DOUBLE_EQ(*controller.meter().worstFrameMs(), 10.0) << "its own interval was fair";
  controller.tick(1'310'000);
  EXPECT_FALSE(controller.meter().worstFrameMs()) << "the long interval is not recorded";
  EXPECT_EQ(controller.meter().fpsAt(1'310'000), 0);
  controller.tick(1'320'000);
  EXPECT_DOUBLE_EQ(*controller.meter().worstFrameMs(), 10.0);
  EXPECT_EQ(controller.lastElapsedUs(), 1'320'000);
}

TEST(FpsController, PlainResetCancelsAPendingRestart) {
  state::Container container;
  auto& controller = container.notifier(fpsProvider);
  controller.tick(0);
  controller.resetAfterNextFrame();
  controller.reset();
  controller.tick(10'000);
  controller.tick(20'000);
  controller.tick(30'000);
  ASSERT_TRUE(controller.meter().worstFrameMs());
  EXPECT_EQ(controller.meter().samples().size(), 2u);
}

TEST(FpsController, WhileTheDisplayTimesTheFramesOnlyItsTimesReachTheMeter) {
  state::Container container;
  auto& controller = container.notifier(fpsProvider);
  TimingSource source = TimingSource::swapChain;
  controller.setTimingProbe([&source] { return source; });
  controller.tick(0);
  controller.tick(16'000);
  ASSERT_EQ(controller.meter().samples().size(), 1u);
  controller.presented(10'000, 1);  // not the display's timing yet: ignored
  EXPECT_EQ(controller.meter().samples().size(), 1u);

  // The switch restarts the meter; from then on the ticks move nothing in it.
  source = TimingSource::display;
  controller.tick(33'000);
  EXPECT_EQ(controller.timingSource(), TimingSource::display);
  EXPECT_TRUE(controller.meter().samples().empty());
  controller.presented(30'000, 1);
  controller.presented(46'667, 1);
  controller.presented(80'000, 2);
  controller.tick(50'000);
  controller.tick(66'000);
  const auto& samples = controller.meter().samples();
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_EQ(samples[0], (FrameSample{46'667, 16'667}));
  EXPECT_EQ(samples[1], (FrameSample{80'000, 33'333}));
  EXPECT_EQ(controller.meter().lateFrames(), 1);
  // The figures are taken at the newest frame shown, not at the tick.
  EXPECT_EQ(controller.measuredNowUs(), 80'000);
  EXPECT_EQ(controller.lastElapsedUs(), 66'000);

  source = TimingSource::timer;
  controller.tick(83'000);
  EXPECT_TRUE(controller.meter().samples().empty());
  EXPECT_EQ(controller.meter().lateFrames(), 0);
}

}  // namespace
}  // namespace app::product
