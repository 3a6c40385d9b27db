#include "app/product/ui/measurement_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/app/app_providers.h"
#include "app/core/app/locale.h"
#include "app/core/ui/theme/theme_mode.h"
#include "app/product/product_identity.h"
#include "app/product/ui/home_view.h"
#include "app/product/ui/vsync_area.h"
#include "tests/app/product/ui/product_harness.h"
#include "tests/support/fake_settings.h"
#include "ui/core/runner.h"
#include "ui/views/flex.h"
#include "ui/views/flexible.h"

namespace app::product {
namespace {

// The display as a fake query reports it, and how often it was asked.
struct FakeDisplay {
  DisplayInfo mode{1920, 1080, 60, {60, 120, 144}};
  int queries = 0;
};

// The panel and the motion area (whose ticker feeds the meter) under the guard, with the
// language and theme controllers on an in-memory store and the display behind a fake query.
class MeasurementGuardTest : public ::testing::Test {
 protected:
  MeasurementGuardTest()
      : settings_(std::make_shared<app::core::testing::FakeSettings>(saves_)),
        display_(std::make_shared<FakeDisplay>()),
        h_({1100, 700}, overrides()) {
    h_.show(MeasurementGuard(ui::Row({ControlPanel(), ui::Expanded(VsyncArea())},
                                     {.crossAxisAlignment = ui::CrossAxisAlignment::stretch})));
  }

  std::vector<state::Override> overrides() {
    std::vector<state::Override> list;
    list.push_back(app::core::appSpecProvider.overrideWithValue(velistoAppSpec()));
    list.push_back(app::core::settingsServiceProvider.overrideWithValue(
        std::shared_ptr<app::core::SettingsService>(settings_)));
    list.push_back(app::core::localeSourcesProvider.overrideWithValue(app::core::LocaleSources{
        [] { return std::optional<std::string>(); },
        [] { return std::optional<std::string>(); },
        [](const std::string&) { return std::optional<std::string>(); },
    }));
    list.push_back(displayQueryProvider.overrideWithValue([display = display_] {
      ++display->queries;
      return std::optional<DisplayInfo>(display->mode);
    }));
    return list;
  }

  bool drawn(const std::string& text) const {
    const std::vector<std::string> texts = h_.screen.engine.drawnTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  const FpsMeter& meter() { return h_.controller().meter(); }

  state::ManualTaskRunner saves_;
  std::shared_ptr<app::core::testing::FakeSettings> settings_;
  std::shared_ptr<FakeDisplay> display_;
  testing::ProductHarness h_;
};

TEST_F(MeasurementGuardTest, ADisplayChangeQueriesAgainAndRestartsTheMeter) {
  h_.screen.advance(1'000'000);
  ASSERT_EQ(display_->queries, 1);
  ASSERT_TRUE(drawn("60 Hz — current mode"));
  ASSERT_GT(meter().fpsAt(h_.controller().lastElapsedUs()), 50);

  display_->mode = DisplayInfo{1920, 1080, 144, {60, 120, 144}};
  h_.screen.runner.displayChanged();
  EXPECT_EQ(display_->queries, 2);
  EXPECT_TRUE(meter().samples().empty()) << "the old samples describe the old mode";

  h_.screen.frame();
  EXPECT_TRUE(drawn("144 Hz — current mode"));
  EXPECT_FALSE(drawn("60 Hz — current mode"));
  EXPECT_TRUE(drawn("0 FPS")) << "the frame after the change starts the meter afresh";
}

// Taken off the screen, the guard and its feed hear no more: a display change queries nothing
// and the frames no longer reach the meter.
TEST_F(MeasurementGuardTest, OffTheScreenTheGuardHearsNoMoreOfTheDisplayOrTheFrames) {
  h_.screen.advance(500'000);
  h_.show(ui::Row({}));
  const std::size_t samples = meter().samples().size();
  ASSERT_GT(samples, 0u);
  h_.screen.advance(500'000);
  h_.screen.runner.displayChanged();
  EXPECT_EQ(display_->queries, 1);
  EXPECT_EQ(meter().samples().size(), samples);
}

// Each of these rebuilds, relays out or repaints the whole screen in the frame after it; that
// frame's long interval (here 300 ms) is the tool's own and must not reach the figures, which go
// on as they were.
TEST_F(MeasurementGuardTest, TheToolsOwnLongFrameLeavesTheFiguresAsTheyWere) {
  struct Case {
    const char* name;
    void (*change)(state::Container&, ui::Runner&);
  };
  const Case cases[] = {
      {"language",
       [](state::Container& c, ui::Runner&) {
         c.notifier(app::core::mirzolLocaleProvider).set(app::core::MirzolLocale::zh);
       }},
      {"theme",
       [](state::Container& c, ui::Runner&) { c.notifier(app::core::themeModeProvider).toggle(); }},
      {"window size", [](state::Container&, ui::Runner& r) { r.metricsChanged(900, 640, 1); }},
      {"scale", [](state::Container&, ui::Runner& r) { r.metricsChanged(900, 640, 1.5f); }},
      {"platform brightness",
       [](state::Container&, ui::Runner& r) { r.brightnessChanged(ui::Brightness::dark); }},
  };
  for (const Case& c : cases) {
    h_.screen.advance(1'000'000);
    c.change(*h_.container, h_.screen.runner);
    h_.screen.frame();                             // builds the changed screen
    h_.screen.frameAt(h_.screen.now() + 300'000);  // ...which took 300 ms
    ASSERT_TRUE(meter().worstFrameMs().has_value()) << c.name << ": the figures were kept";
    EXPECT_LT(*meter().worstFrameMs(), 20.0) << c.name;
    // Late, as seen, but every late frame so far the tool's own.
    EXPECT_GE(meter().ownLateFrames(), 1) << c.name;
    EXPECT_EQ(meter().lateFrames(), meter().ownLateFrames()) << c.name;
    EXPECT_GE(meter().fpsAt(h_.controller().lastElapsedUs()), 59) << c.name;
    h_.screen.advance(500'000);
    EXPECT_LT(*meter().worstFrameMs(), 20.0) << c.name;
    EXPECT_GE(meter().fpsAt(h_.controller().lastElapsedUs()), 59) << c.name;
  }
}

// The theme blends in over 200 ms, every frame of it a new theme for the whole screen: each such
// frame (here 30 ms, late at 60 Hz) is the tool's own, and the first frame after the blend is
// the display's again.
TEST_F(MeasurementGuardTest, EveryFrameOfTheThemesBlendIsTheToolsOwn) {
  h_.show(MeasurementGuard(ui::Row({ControlPanel(), ui::Expanded(VsyncArea())},
                                   {.crossAxisAlignment = ui::CrossAxisAlignment::stretch})),
          ui::ThemeMode::system);
  h_.screen.advance(1'000'000);
  h_.screen.runner.brightnessChanged(ui::Brightness::dark);
  h_.screen.frame();                            // relaid out for the new brightness...
  h_.screen.frameAt(h_.screen.now() + 30'000);  // ...in 30 ms; the blend starts, still unchanged
  const std::int64_t blendStart = h_.screen.now();
  h_.screen.frame();  // the first blended frame
  // Each blended frame takes 30 ms, up to the one that reaches the dark theme.
  do
    h_.screen.frameAt(h_.screen.now() + 30'000);
  while (h_.screen.now() - blendStart < 200'000);
  h_.screen.frameAt(h_.screen.now() + 30'000);
  h_.screen.frame();
  ASSERT_TRUE(meter().worstFrameMs().has_value());
  EXPECT_LT(*meter().worstFrameMs(), 20.0);
  const int own = meter().ownLateFrames();
  EXPECT_GE(own, 7) << "each blended frame";
  EXPECT_EQ(meter().lateFrames(), own);
  // Steady again: a long frame now is the display's.
  h_.screen.advance(200'000);
  h_.screen.frameAt(h_.screen.now() + 40'000);
  EXPECT_EQ(meter().lateFrames(), own + 1);
  EXPECT_EQ(meter().ownLateFrames(), own);
  EXPECT_DOUBLE_EQ(*meter().worstFrameMs(), 40.0);
}

TEST_F(MeasurementGuardTest, TheFirstIntervalAfterAResetIsTheToolsOwn) {
  h_.screen.advance(1'000'000);
  h_.measurement().restart();
  h_.screen.frame();                             // shows the reset
  h_.screen.frameAt(h_.screen.now() + 100'000);  // ...and took 100 ms
  EXPECT_FALSE(meter().worstFrameMs().has_value());
  h_.screen.advance(200'000);
  ASSERT_TRUE(meter().worstFrameMs().has_value());
  EXPECT_LT(*meter().worstFrameMs(), 20.0);
  EXPECT_EQ(meter().lateFrames(), 1);
  EXPECT_EQ(meter().ownLateFrames(), 1);
}

// While the display times the frames, on the frames' own clock, far from where the ticks count
// from, its late account of a frame the tool made long stays out: whether the app marked the
// frame (a new theme) or the engine did (a resize it presented).
TEST_F(MeasurementGuardTest, TheDisplaysAccountOfTheToolsOwnFrameStaysOutOnTheFramesClock) {
  for (const bool byEngine : {false, true}) {
    h_.screen.engine.timingSource = VL_TIMING_DISPLAY;
    std::int64_t t = h_.screen.now();
    const auto frame = [&](std::int64_t intervalUs, std::uint32_t refreshes) {
      h_.screen.frameAt(t += intervalUs);
      h_.screen.engine.frameFlags = 0;
      // Shown a little after it began, said at the next frame.
      h_.screen.runner.frameShown({t + 4'000, refreshes});
    };
    for (int i = 0; i < 120; ++i)
      frame(16'667, 1);
    if (!byEngine)
      h_.container->notifier(app::core::themeModeProvider).toggle();
    frame(16'667, 1);  // builds the new theme...
    if (byEngine)
      h_.screen.engine.frameFlags = VL_FRAME_ENGINES_OWN;
    frame(200'000, 12);  // ...for 200 ms, or the engine was late for its own reasons
    for (int i = 0; i < 30; ++i)
      frame(16'667, 1);
    const char* why = byEngine ? "the engine's own frame" : "the app's own frame";
    // The eleven refreshes it missed are late, all of them the tool's.
    EXPECT_EQ(meter().lateFrames(), 11) << why;
    EXPECT_EQ(meter().ownLateFrames(), 11) << why;
    ASSERT_TRUE(meter().worstFrameMs().has_value()) << why;
    EXPECT_LT(*meter().worstFrameMs(), 20.0) << why;
    h_.measurement().restart();
  }
}

// Where the display times the frames itself, its times alone reach the meter, each refresh that
// showed no new frame counts as late, and the panel says whose times they are; when the engine
// falls back to its wake-ups, the meter starts again on the ticks.
TEST_F(MeasurementGuardTest, TheDisplaysOwnTimesFeedTheMeterWhileItGivesThem) {
  h_.screen.engine.timingSource = VL_TIMING_DISPLAY;
  std::int64_t t = h_.screen.now();
  std::int64_t shown = 5'000'000;  // the display's clock need not be the ticks' origin
  for (int i = 0; i < 120; ++i) {
    h_.screen.frameAt(t += 16'667);
    // Frame 60 took three refreshes to show: two refreshes without a new frame.
    const std::uint32_t refreshes = i == 60 ? 3 : 1;
    shown += refreshes * 16'667;
    h_.screen.runner.frameShown({shown, refreshes});
  }
  h_.screen.frameAt(t += 16'667);
  EXPECT_EQ(meter().lastTimestampUs(), shown);
  EXPECT_EQ(meter().lateFrames(), 2);
  EXPECT_EQ(*meter().worstFrameMs(), 50.001);
  EXPECT_TRUE(drawn("late frames: 2"));
  EXPECT_TRUE(drawn("timing: the display's own"));

  h_.screen.engine.timingSource = VL_TIMING_SWAPCHAIN;
  h_.screen.frameAt(t += 16'667);
  EXPECT_TRUE(meter().samples().empty()) << "two kinds of time are never mixed";
  h_.screen.runner.frameShown({shown + 16'667, 1});
  h_.screen.frameAt(t += 16'667);
  ASSERT_EQ(meter().samples().size(), 1u);
  EXPECT_EQ(meter().samples()[0].timestampUs, h_.controller().lastElapsedUs());
  EXPECT_TRUE(drawn("timing: the swap chain's wake-ups"));
}

}  // namespace
}  // namespace app::product
