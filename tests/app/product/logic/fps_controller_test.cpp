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
  // The frame that showed the reset was rebuilt for it: its interval is the tool's own.
  controller.tick(2'020'000);
  EXPECT_FALSE(controller.meter().worstFrameMs());
  controller.tick(2'030'000);
  EXPECT_DOUBLE_EQ(*controller.meter().worstFrameMs(), 10.0);
  EXPECT_EQ(controller.meter().fpsAt(2'030'000), 1);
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

// 100 Hz ticks for two seconds, then frames that took `longUs` each, `count` of them in a row,
// each marked as the tool's own or not while it was built, then 100 Hz again for half a second.
struct LongFrames {
  const char* why;
  std::int64_t longUs;
  int count;
  bool marked;
  double worstMs;
  int late;
  int fps;
  double avgMs;
};

TEST(FpsController, TheToolsOwnFramesStayOutOfEveryFigure) {
  const LongFrames kCases[] = {
      {"a rebuild the tool marked: the figures read as before it", 300'000, 1, true, 10.0, 0, 101,
       10.0},
      {"a theme blending in over several long frames", 30'000, 7, true, 10.0, 0, 101, 10.0},
      // 21 frames before it and 50 after share the second with it.
      {"a long frame nobody marked is the display's stutter", 300'000, 1, false, 300.0, 1, 72,
       1'010.0 / 72},
  };
  for (const LongFrames& c : kCases) {
    state::Container container;
    auto& controller = container.notifier(fpsProvider);
    controller.setRefreshRate(100);
    std::int64_t t = 0;
    for (; t <= 2'000'000; t += 10'000)
      controller.tick(t);
    t -= 10'000;
    for (int i = 0; i < c.count; ++i) {
      // Built in the frame the last tick began; the next tick comes when it is done.
      if (c.marked)
        controller.markOwnFrame(controller.lastElapsedUs());
      controller.tick(t += c.longUs);
    }
    for (int i = 0; i < 50; ++i)
      controller.tick(t += 10'000);
    const FpsMeter& meter = controller.meter();
    ASSERT_TRUE(meter.worstFrameMs()) << c.why;
    EXPECT_DOUBLE_EQ(*meter.worstFrameMs(), c.worstMs) << c.why;
    EXPECT_EQ(meter.lateFrames(), c.late) << c.why;
    // Cut out of the second, the tool's time costs the count nothing.
    EXPECT_EQ(meter.fpsAt(t), c.fps) << c.why;
    EXPECT_DOUBLE_EQ(*meter.avgFrameMsAt(t), c.avgMs) << c.why;
  }
}

TEST(FpsController, TheDisplaysAccountOfTheToolsOwnFrameStaysOut) {
  state::Container container;
  auto& controller = container.notifier(fpsProvider);
  controller.setTimingProbe([] { return TimingSource::display; });
  std::int64_t t = 0;
  for (int i = 0; i < 100; ++i) {
    controller.tick(t += 16'667);
    controller.presented(t - 5'000, 1);
  }
  // The frame begun at t is rebuilt for 200 ms; the display shows it late, twelve refreshes
  // after the one before, and tells of it after the next tick.
  controller.markOwnFrame(controller.lastElapsedUs());
  controller.tick(t += 200'000);
  controller.presented(t - 5'000 + 16'667, 12);
  for (int i = 0; i < 30; ++i) {
    controller.tick(t += 16'667);
    controller.presented(t - 5'000 + 16'667, 1);
  }
  const FpsMeter& meter = controller.meter();
  EXPECT_EQ(meter.lateFrames(), 0);
  EXPECT_NEAR(*meter.worstFrameMs(), 16.667, 0.001);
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
