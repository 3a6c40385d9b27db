/*
 * Drives the controller through a state container and checks that the provider's value is a tick
 * counter, whose change wakes listeners, while the timing figures are read from the controller's
 * meter.
 */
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
  // The first tick has no earlier frame to measure from, so the counter moves but no sample
  // appears.
  EXPECT_TRUE(controller.meter().samples().empty());
  controller.tick(21'000);
  EXPECT_EQ(container.read(fpsProvider), 2);
  EXPECT_EQ(controller.lastElapsedUs(), 21'000);
  ASSERT_EQ(controller.meter().samples().size(), 1u);
  // The interval runs between the two ticks: 21'000 - 5'000 = 16'000.
  EXPECT_EQ(controller.meter().samples()[0].intervalUs, 16'000);
  EXPECT_EQ(notified, 2);
}

// Sets the counter directly, so the wrap can be reached without ticking through the whole modulus.
class JumpingController : public FpsController {
 public:
  void jumpTo(int value) { setState(value); }
};

TEST(FpsController, TickCounterWrapsToZeroAndStillNotifies) {
  const state::NotifierProvider<JumpingController> provider("jumping");
  state::Container container;
  auto& controller = container.notifier(provider);
  // Done before listening, so that `notified` counts the tick alone.
  controller.jumpTo(FpsController::kTickModulus - 1);
  int notified = 0;
  auto subscription = container.listen(provider, [&] { ++notified; });
  controller.tick(1);
  // One tick from kTickModulus - 1 reaches the modulus and reads 0.
  EXPECT_EQ(container.read(provider), 0);
  EXPECT_EQ(notified, 1);
}

}  // namespace
}  // namespace app::product
