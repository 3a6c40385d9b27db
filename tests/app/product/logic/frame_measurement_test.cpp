#include "app/product/logic/frame_measurement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/product/di/fps_provider.h"
#include "app/product/di/frame_measurement_provider.h"
#include "state/task_runner.h"

namespace app::product {
namespace {

// The controller and the measurement that drives it, as the product has them.
struct Measured {
  state::Container container;
  FpsController& controller = container.notifier(fpsProvider);
  FrameMeasurement& measurement = *container.read(frameMeasurementProvider);
};

TEST(FrameMeasurement, ResetKeepsLastElapsedAndRestartsTheMeter) {
  Measured m;
  auto& controller = m.controller;
  for (std::int64_t t = 0; t <= 2'000'000; t += 10'000)
    m.measurement.frameBegan(t, false);
  ASSERT_EQ(controller.meter().fpsAt(controller.lastElapsedUs()), 100);
  m.measurement.restart();
  EXPECT_EQ(m.container.read(fpsProvider), 0);
  EXPECT_EQ(controller.lastElapsedUs(), 2'000'000);
  EXPECT_EQ(controller.meter().fpsAt(2'000'000), 0);
  m.measurement.frameBegan(2'010'000, false);
  EXPECT_FALSE(controller.meter().worstFrameMs());
  // The frame that showed the reset was rebuilt for it: its interval is the tool's own.
  m.measurement.frameBegan(2'020'000, false);
  EXPECT_FALSE(controller.meter().worstFrameMs());
  m.measurement.frameBegan(2'030'000, false);
  EXPECT_DOUBLE_EQ(*controller.meter().worstFrameMs(), 10.0);
  EXPECT_EQ(controller.meter().fpsAt(2'030'000), 1);
}

// The controller gets the frames' times counted from the first frame measured, exactly what the
// motion area's ticker gave it, so the meter reads the same whatever the frames' clock.
TEST(FrameMeasurement, DrivesTheControllerWithTheTimeElapsedSinceTheFirstFrame) {
  struct Case {
    const char* why;
    std::int64_t firstUs;
    std::vector<std::int64_t> intervalsUs;
  };
  const Case kCases[] = {
      {"a steady 60 Hz from the clock's origin", 0, std::vector<std::int64_t>(200, 16'667)},
      {"the same ten seconds into the clock", 10'000'000, std::vector<std::int64_t>(200, 16'667)},
      {"a stutter and a late frame, far into the clock",
       123'456'789,
       {16'667, 16'667, 50'000, 16'667, 8'000, 25'333, 16'667, 300'000, 16'667, 16'667}},
  };
  for (const Case& c : kCases) {
    Measured m;
    FpsController reference;
    m.controller.setRefreshRate(60);
    reference.setRefreshRate(60);
    std::int64_t t = c.firstUs;
    std::int64_t elapsed = 0;
    m.measurement.frameBegan(t, false);
    reference.tick(elapsed);
    for (std::int64_t interval : c.intervalsUs) {
      m.measurement.frameBegan(t += interval, false);
      reference.tick(elapsed += interval);
      ASSERT_EQ(m.controller.lastElapsedUs(), elapsed) << c.why;
    }
    EXPECT_EQ(m.controller.meter().samples(), reference.meter().samples()) << c.why;
    EXPECT_EQ(m.controller.meter().lateFrames(), reference.meter().lateFrames()) << c.why;
    EXPECT_EQ(m.controller.measuredNowUs(), reference.measuredNowUs()) << c.why;
  }
}

// 100 Hz frames for two seconds, then frames that took `longUs` each, `count` of them in a row,
// each marked as the tool's own by the app while it was built, or by the engine as it began the
// next, or not at all, then 100 Hz again for half a second.
enum class Marker { none, app, engine };

struct LongFrames {
  const char* why;
  std::int64_t longUs;
  int count;
  Marker marker;
  double worstMs;
  int late;  // every late frame seen
  int own;   // of those, the tool's
  int fps;
  double avgMs;
};

TEST(FrameMeasurement, TheToolsOwnFramesStayOutOfEveryFigure) {
  const LongFrames kCases[] = {
      {"a rebuild the tool marked: the figures read as before it", 300'000, 1, Marker::app, 10.0, 1,
       1, 100, 10.0},
      {"a theme blending in over several long frames", 30'000, 7, Marker::app, 10.0, 7, 7, 100,
       10.0},
      {"a resize the engine presented", 300'000, 1, Marker::engine, 10.0, 1, 1, 100, 10.0},
      {"the engine's late wake-ups, several in a row", 30'000, 7, Marker::engine, 10.0, 7, 7, 100,
       10.0},
      // 20 frames before it and 50 after share the second with it.
      {"a long frame nobody marked is the display's stutter", 300'000, 1, Marker::none, 300.0, 1, 0,
       71, 1'000.0 / 71},
  };
  for (const LongFrames& c : kCases) {
    Measured m;
    auto& controller = m.controller;
    controller.setRefreshRate(100);
    std::int64_t t = 0;
    for (; t <= 2'000'000; t += 10'000)
      m.measurement.frameBegan(t, false);
    t -= 10'000;
    for (int i = 0; i < c.count; ++i) {
      // Built in the frame the last one began; the next begins when it is done.
      if (c.marker == Marker::app)
        m.measurement.markOwnFrame();
      m.measurement.frameBegan(t += c.longUs, c.marker == Marker::engine);
    }
    for (int i = 0; i < 50; ++i)
      m.measurement.frameBegan(t += 10'000, false);
    const FpsMeter& meter = controller.meter();
    ASSERT_TRUE(meter.worstFrameMs()) << c.why;
    EXPECT_DOUBLE_EQ(*meter.worstFrameMs(), c.worstMs) << c.why;
    EXPECT_EQ(meter.lateFrames(), c.late) << c.why;
    EXPECT_EQ(meter.ownLateFrames(), c.own) << c.why;
    // Cut out of the second, the tool's time costs the count nothing.
    EXPECT_EQ(meter.fpsAt(t), c.fps) << c.why;
    EXPECT_DOUBLE_EQ(*meter.avgFrameMsAt(t), c.avgMs) << c.why;
  }
}

TEST(FrameMeasurement, TheDisplaysAccountOfTheToolsOwnFrameStaysOut) {
  for (const Marker marker : {Marker::app, Marker::engine}) {
    Measured m;
    auto& controller = m.controller;
    m.measurement.setSource(TimingSource::display);
    std::int64_t t = 0;
    for (int i = 0; i < 100; ++i) {
      m.measurement.frameBegan(t += 16'667, false);
      m.measurement.frameShown(t - 5'000, 1);
    }
    // The frame begun at t is rebuilt for 200 ms; the display shows it late, twelve refreshes
    // after the one before, and tells of it after the next frame began.
    if (marker == Marker::app)
      m.measurement.markOwnFrame();
    m.measurement.frameBegan(t += 200'000, marker == Marker::engine);
    m.measurement.frameShown(t - 5'000 + 16'667, 12);
    for (int i = 0; i < 30; ++i) {
      m.measurement.frameBegan(t += 16'667, false);
      m.measurement.frameShown(t - 5'000 + 16'667, 1);
    }
    const FpsMeter& meter = controller.meter();
    // The eleven refreshes it missed are late, and all the tool's.
    EXPECT_EQ(meter.lateFrames(), 11);
    EXPECT_EQ(meter.ownLateFrames(), 11);
    EXPECT_NEAR(*meter.worstFrameMs(), 16.667, 0.001);
  }
}

TEST(FrameMeasurement, WhileTheDisplayTimesTheFramesOnlyItsTimesReachTheMeter) {
  Measured m;
  auto& controller = m.controller;
  TimingSource source = TimingSource::swapChain;
  const auto frame = [&](std::int64_t t) {
    m.measurement.setSource(source);
    m.measurement.frameBegan(t, false);
  };
  frame(0);
  frame(16'000);
  ASSERT_EQ(controller.meter().samples().size(), 1u);
  m.measurement.frameShown(10'000, 1);  // not the display's timing yet: ignored
  EXPECT_EQ(controller.meter().samples().size(), 1u);

  // The switch restarts the meter; from then on the frames begun move nothing in it.
  source = TimingSource::display;
  frame(33'000);
  EXPECT_EQ(controller.timingSource(), TimingSource::display);
  EXPECT_EQ(m.measurement.source(), TimingSource::display);
  EXPECT_TRUE(controller.meter().samples().empty());
  m.measurement.frameShown(30'000, 1);
  m.measurement.frameShown(46'667, 1);
  m.measurement.frameShown(80'000, 2);
  frame(50'000);
  frame(66'000);
  const auto& samples = controller.meter().samples();
  ASSERT_EQ(samples.size(), 2u);
  EXPECT_EQ(samples[0], (FrameSample{46'667, 16'667}));
  EXPECT_EQ(samples[1], (FrameSample{80'000, 33'333}));
  EXPECT_EQ(controller.meter().lateFrames(), 1);
  // The figures are taken at the newest frame shown, not at the tick.
  EXPECT_EQ(controller.measuredNowUs(), 80'000);
  EXPECT_EQ(controller.lastElapsedUs(), 66'000);

  source = TimingSource::timer;
  frame(83'000);
  EXPECT_TRUE(controller.meter().samples().empty());
  EXPECT_EQ(controller.meter().lateFrames(), 0);
}

// A frame log in a fresh file, its IO runner drained by hand.
class FrameLogFile {
 public:
  FrameLogFile()
      : path_(std::filesystem::temp_directory_path() /
              ("velisto-frame-log-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv")) {}
  ~FrameLogFile() { std::filesystem::remove(path_); }

  std::unique_ptr<FrameLog> open() { return std::make_unique<FrameLog>(path_.string(), io); }
  std::string contents() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  const std::filesystem::path& path() const { return path_; }

  state::ManualTaskRunner io;

 private:
  std::filesystem::path path_;
};

// What the estimator takes from each source is what the log holds: the refreshes of the vertical
// blanks, the frames the display showed, else each frame as it began, never the tool's own
// without the source's count of refreshes; the log keeps that one too, marked as the tool's.
TEST(FrameMeasurement, EachSourceFeedsItsOwnTimesToTheEstimateAndTheLog) {
  struct Case {
    const char* why;
    TimingSource source;
    const char* lines;
  };
  const Case kCases[] = {
      {"the vertical blanks: their refreshes alone, counts and all", TimingSource::vblank,
       "1000300,1,vblank,0\n1016967,1,vblank,0\n1050300,2,vblank,0\n1066967,,vblank,0\n"},
      {"the display: the frames it showed, the tool's own long one too", TimingSource::display,
       "1010000,1,display,0\n1026667,1,display,0\n1243334,13,display,1\n1260001,,display,0\n"},
      {"the swap chain: each frame as it began, the one the engine made late marked",
       TimingSource::swapChain,
       "1000000,,swapchain,0\n1016667,,swapchain,0\n1216667,,swapchain,1\n"
       "1233334,,swapchain,0\n"},
      {"a timer: the same", TimingSource::timer,
       "1000000,,timer,0\n1016667,,timer,0\n1216667,,timer,1\n1233334,,timer,0\n"},
  };
  for (const Case& c : kCases) {
    FrameLogFile file;
    {
      state::Container container;
      FrameMeasurement measurement(container.notifier(fpsProvider), file.open());
      measurement.setSource(c.source);
      measurement.frameBegan(1'000'000, false);
      measurement.displayRefreshed(1'000'300, 1);
      measurement.frameShown(1'010'000, 1);
      measurement.frameBegan(1'016'667, false);
      measurement.displayRefreshed(1'016'967, 1);
      measurement.frameShown(1'026'667, 1);
      measurement.frameBegan(1'216'667, true);  // the engine's own: 200 ms late
      measurement.displayRefreshed(1'050'300, 2);
      measurement.frameShown(1'243'334, 13);
      measurement.frameBegan(1'233'334, false);
      measurement.displayRefreshed(1'066'967, 0);
      measurement.frameShown(1'260'001, 0);
      file.io.runUntilIdle();
    }
    EXPECT_EQ(file.contents(), std::string("timestamp_us,refreshes,source,own\n") + c.lines)
        << c.why;
  }
}

// The estimate describes one rate of one source: a reset, a new mode or monitor (restart) and
// another source each start it afresh, and it settles again on the times that follow.
TEST(FrameMeasurement, TheEstimateStartsAfreshOnARestartAndOnAnotherSource) {
  struct Case {
    const char* why;
    void (*change)(FrameMeasurement&);
  };
  const Case kCases[] = {
      {"a reset or a new mode", [](FrameMeasurement& m) { m.restart(); }},
      {"another source", [](FrameMeasurement& m) { m.setSource(TimingSource::swapChain); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    Measured m;
    m.measurement.setSource(TimingSource::vblank);
    std::int64_t t = 1'000'000;
    for (int i = 0; i < 600; ++i, t += 16'667)
      m.measurement.displayRefreshed(t, 1);
    ASSERT_TRUE(m.measurement.estimate());
    EXPECT_NEAR(m.measurement.estimate()->hz, 60.0, 0.01);
    c.change(m.measurement);
    EXPECT_FALSE(m.measurement.estimate()) << "nothing is left of the old times";
    // 144 Hz from now on, counted by whichever source is in use.
    for (int i = 0; i < 600; ++i, t += 6'944) {
      m.measurement.frameBegan(t, false);
      m.measurement.displayRefreshed(t, 1);
    }
    ASSERT_TRUE(m.measurement.estimate());
    EXPECT_NEAR(m.measurement.estimate()->hz, 1e6 / 6'944, 0.01);
  }
}

TEST(FrameLog, WritesFullBuffersOffTheMainThreadAndTheRestWhenItGoes) {
  FrameLogFile file;
  auto log = file.open();
  ASSERT_TRUE(log->isOpen());
  std::string expected = "timestamp_us,refreshes,source,own\n";
  std::int64_t t = 5'000'000'000;
  // Enough lines to fill the buffer a few times.
  for (int i = 0; i < 10'000; ++i) {
    t += 16'667;
    log->add(t, i % 3, TimingSource::display, i % 5 == 0);
    expected += std::to_string(t) + "," + (i % 3 > 0 ? std::to_string(i % 3) : "") + ",display," +
                (i % 5 == 0 ? "1" : "0") + "\n";
  }
  EXPECT_GT(file.io.pending(), 0u) << "full buffers go to the IO runner";
  EXPECT_EQ(file.contents(), "") << "nothing is written on the main thread before the end";
  file.io.runUntilIdle();
  const std::size_t written = file.contents().size();
  EXPECT_GT(written, 0u);
  EXPECT_LT(written, expected.size()) << "the last lines wait in the buffer";
  log.reset();
  EXPECT_EQ(file.contents(), expected);
}

TEST(FrameLog, LinesStillOnTheirWayAreFollowedNotOvertakenAtTheEnd) {
  FrameLogFile file;
  auto log = file.open();
  std::string expected = "timestamp_us,refreshes,source,own\n";
  for (std::int64_t t = 0; t < 8'000 * 16'667; t += 16'667) {
    log->add(t, 0, TimingSource::timer);
    expected += std::to_string(t) + ",,timer,0\n";
  }
  ASSERT_GT(file.io.pending(), 0u);
  log.reset();
  file.io.runUntilIdle();
  EXPECT_EQ(file.contents(), expected);
}

TEST(FrameLog, APathThatCannotBeOpenedWritesNothing) {
  state::ManualTaskRunner io;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velisto-no-such";
  FrameLog log((folder / "missing" / "frames.csv").string(), io);
  EXPECT_FALSE(log.isOpen());
  log.add(1, 1, TimingSource::vblank);
  EXPECT_EQ(io.pending(), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

}  // namespace
}  // namespace app::product
