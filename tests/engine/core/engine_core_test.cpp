/*
 * Drives EngineCore from both sides of its boundary, with a scripted app above it and a recording
 * backend below it. A test starts the core with FakeApp::entry, which hands over the callback
 * table. It then calls the core as a platform would and compares what reached FakeApp::events or
 * FakeBackend::presented. Work the core queues for the app is delivered by runPendingTasks, so
 * tests look at the events before and after that call. The loop tests add a fake pacing signal and
 * a vsync thread, and count wake-ups to know when a frame is ready to be handled.
 */
#include "engine/src/core/engine_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/src/text/paragraph_cache.h"
#include "tests/engine/support/display_list.h"
#include "tests/engine/support/fake_pacing_signal.h"

namespace engine {
namespace {

using testing::FakePacingSignal;

class FakeBackend final : public EngineBackend {
 public:
  // The frame is recorded before the target is checked, so a backend with nothing to paint on
  // still counts the attempt in `presented`. It returns no painted area then, and `timed` stays
  // where it is.
  std::optional<PaintedArea> presentFrame(const FrameToPresent& frame,
                                          std::vector<VlFrameShown>& shown) override {
    presented.emplace_back(frame.commands.begin(), frame.commands.end());
    record(frame);
    if (!hasTarget)
      return std::nullopt;
    // Each time is handed over once: the list is emptied so that the next present does not report
    // the same frames again.
    shown.insert(shown.end(), timed.begin(), timed.end());
    timed.clear();
    return PaintedArea{};
  }
  void warmUpText() override { ++warmUps; }
  void setCursor(uint32_t shape) override { cursor = shape; }
  bool vsyncSimulated() const override { return true; }
  uint32_t timingSource() const override { return timing; }
  uint64_t nativeWindow() const override { return window; }
  void reloadFonts() override { ++fontReloads; }
  bool setClipboardText(std::string_view text) override {
    clipboard.assign(text);
    return clipboardWorks;
  }
  bool presentWaitsForDisplay() const override { return swapWaits; }
  void warmLanguages(const std::vector<std::string>& languages) override {
    warmed.push_back(languages);
  }

  std::vector<std::vector<VlCommand>> presented;
  std::vector<bool> fullDamage;  // per presented frame
  std::vector<std::size_t> damageRects;
  std::vector<uint64_t> layerVersions;  // retained layer 1's, 0 when unknown
  uint32_t cursor = VL_CURSOR_ARROW;
  int fontReloads = 0;
  uint32_t timing = VL_TIMING_TIMER;
  uint64_t window = 0x5a00007;
  std::string clipboard;
  bool clipboardWorks = true;
  // Tells the core whether a present blocks until the display takes the frame, which changes when
  // a frame's work counts as late.
  bool swapWaits = false;
  std::vector<std::vector<std::string>> warmed;  // per call
  std::vector<VlFrameShown> timed;               // handed over with the next present
  int warmUps = 0;
  bool hasTarget = true;  // false: a window with nothing to paint on

 private:
  // A function of its own because the ASSERT macros return without a value, which presentFrame
  // with its result type could not do.
  void record(const FrameToPresent& frame) {
    ASSERT_NE(frame.damage, nullptr);
    fullDamage.push_back(frame.damage->full);
    damageRects.push_back(frame.damage->rects.size());
    ASSERT_NE(frame.layers, nullptr);
    const RetainedLayer* layer = frame.layers->find(1);
    layerVersions.push_back(layer != nullptr ? layer->version : 0);
  }
};

// Counts the core's wake-ups, which the vsync thread makes too.
class Wakes {
 public:
  void wake() {
    // The count is changed and read under the mutex because wake() is called from the vsync thread
    // as well as the main one.
    std::lock_guard lock(mutex_);
    ++count_;
    changed_.notify_all();
  }
  int count() {
    std::lock_guard lock(mutex_);
    return count_;
  }
  void awaitCount(int count) {
    std::unique_lock lock(mutex_);
    // There is no time limit here: a wake-up that never comes blocks the test. Waiting for at
    // least `count` lets a wake-up that came early satisfy the wait at once.
    changed_.wait(lock, [&] { return count_ >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int count_ = 0;
};

// The app side of the boundary, scripted per test through `onFrame`.
struct FakeApp {
  // The entry is a plain function pointer and cannot capture the test's app, so it finds it here.
  // It has to be set before start() is called.
  static FakeApp* current;

  const VelistoEngineServices* services = nullptr;
  std::function<void(int64_t)> onFrame;
  std::vector<int64_t> frames;
  std::vector<std::string> events;

  // Fills the callback table as a real app would. The lambdas capture nothing, so they convert to
  // C function pointers, and each one that needs the app gets it back from the `app` pointer
  // stored in the table.
  static int entry(const VelistoEngineServices* services, VelistoAppCallbacks* callbacks) {
    current->services = services;
    callbacks->abiVersion = VELISTO_APP_ABI_VERSION;
    callbacks->app = current;
    callbacks->beginFrame = [](void* app, int64_t time) {
      auto& self = *static_cast<FakeApp*>(app);
      self.frames.push_back(time);
      if (self.onFrame)
        self.onFrame(time);
    };
    callbacks->pointerEvent = [](void* app, const VlPointerEvent* event) {
      static_cast<FakeApp*>(app)->events.push_back("pointer " + std::to_string(event->x));
    };
    callbacks->keyEvent = [](void* app, const VlKeyEvent* event) {
      static_cast<FakeApp*>(app)->events.push_back("key " + std::to_string(event->key));
    };
    callbacks->metricsChanged = [](void* app, float width, float, float dpr) {
      static_cast<FakeApp*>(app)->events.push_back("metrics " + std::to_string(width) + " " +
                                                   std::to_string(dpr));
    };
    // Left empty because no test looks at these, but still set: the core refuses to start with a
    // table that lacks a callback it needs.
    callbacks->brightnessChanged = [](void*, uint32_t) {};
    callbacks->localeChanged = [](void*, const char*) {};
    callbacks->displayChanged = [](void* app) {
      static_cast<FakeApp*>(app)->events.push_back("display");
    };
    callbacks->platformMessageReply = [](void* app, uint64_t id, const char* json, size_t length) {
      static_cast<FakeApp*>(app)->events.push_back("reply " + std::to_string(id) + " " +
                                                   std::string(json, length));
    };
    callbacks->frameShown = [](void* app, const VlFrameShown* frame) {
      static_cast<FakeApp*>(app)->events.push_back("shown " + std::to_string(frame->shownUs) + " " +
                                                   std::to_string(frame->refreshes));
    };
    callbacks->displayRefreshed = [](void* app, const VlRefresh* refresh) {
      static_cast<FakeApp*>(app)->events.push_back("refresh " + std::to_string(refresh->refreshUs) +
                                                   " " + std::to_string(refresh->refreshes));
    };
    callbacks->shutdown = [](void* app) {
      static_cast<FakeApp*>(app)->events.push_back("shutdown");
    };
    callbacks->contrastChanged = [](void* app, const VlContrast* contrast) {
      static_cast<FakeApp*>(app)->events.push_back(
          "contrast " + std::to_string(contrast->high) + " " +
          std::to_string(contrast->colors[VL_SYSTEM_COLOR_WINDOW]));
    };
    callbacks->textScaleChanged = [](void* app, float factor) {
      static_cast<FakeApp*>(app)->events.push_back("text " + std::to_string(factor));
    };
    // Zero means the app started; any other result would make start() fail.
    return 0;
  }

  // Works only after start(), which sets `services`. The commands live in this parameter and are
  // gone when the call returns, so the core has to take what it needs before then.
  void submit(std::vector<VlCommand> commands) {
    services->submitFrame(services->engine, commands.data(), commands.size());
  }
};
FakeApp* FakeApp::current = nullptr;

VlCommand fill(float x) {
  return testing::fill({x, 0, 10, 10}, 0);
}

VlCommand endLayer() {
  return testing::simple(VL_END_LAYER);
}

class EngineCoreTest : public ::testing::Test {
 protected:
  // Runs before any start() in the test body, so the entry finds this test's app.
  EngineCoreTest() { FakeApp::current = &app; }

  FakeBackend backend;
  FakeApp app;
  // The builder returns no paragraph, which is enough because these tests draw plain fills and
  // never text.
  ParagraphCache paragraphs{[](const VlParagraphDesc&) { return nullptr; }};
  Wakes wakes;
  int64_t clockUs = 0;  // the core's monotonic clock, read on the main thread only
  // Declared last on purpose: the core holds on to the backend, the paragraphs and the callbacks
  // that use `wakes` and `clockUs`, so it must be built after them and destroyed before them.
  EngineCore core{backend, paragraphs,
                  PlatformInfo{VL_BRIGHTNESS_DARK, "de_DE", "/opt/velisto/data/assets"},
                  [this] { wakes.wake(); }, [this] { return clockUs; }};
};

TEST_F(EngineCoreTest, FrameSubmittedInsideBeginFrameIsPresentedOnceItReturns) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  // The check runs inside the app's callback, right after the submit, which is the only moment
  // when presenting too early could be seen.
  app.onFrame = [&](int64_t) {
    app.submit({fill(1), fill(2)});
    EXPECT_TRUE(backend.presented.empty()) << "presented before the app finished the frame";
  };
  EXPECT_TRUE(core.beginFrame(16'667));
  ASSERT_EQ(backend.presented.size(), 1u);
  EXPECT_EQ(backend.presented[0].size(), 2u);
  EXPECT_EQ(app.frames, (std::vector<int64_t>{16'667}));
  EXPECT_FALSE(core.frameRequested()) << "a frame submitted in time needs no extra frame";
}

TEST_F(EngineCoreTest, RetainedLayersArePresentedWithWhatChangedSinceTheLastFrame) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  core.metricsChanged(100, 100, 1);
  std::vector<VlCommand> next;
  app.onFrame = [&](int64_t) { app.submit(next); };
  // One round of the app submitting exactly these commands. It asserts that beginFrame presented
  // something, so every call adds one entry to the backend's lists.
  auto frame = [&](std::vector<VlCommand> commands) {
    next = std::move(commands);
    ASSERT_TRUE(core.beginFrame(1));
  };
  // Defines layer 1 at version 1 with one fill in it and then draws it. Later frames can draw the
  // layer without defining it again, because the core keeps it.
  frame({testing::define(1, 1), fill(0), endLayer(), testing::draw(1)});
  frame({testing::draw(1)});                                               // nothing new
  frame({testing::define(1, 2), fill(20), endLayer(), testing::draw(1)});  // the layer changed
  core.metricsChanged(120, 100, 1);
  frame({testing::draw(1)});
  core.forceRedraw();
  frame({testing::draw(1)});
  frame({fill(0)});  // the layer is no longer drawn: forgotten once this frame is shown
  frame({testing::draw(1)});

  ASSERT_EQ(backend.presented.size(), 7u);
  // Four commands went in: the define, the fill and the end of the layer become the retained
  // layer, and only the draw is left.
  EXPECT_EQ(backend.presented[0].size(), 1u) << "definitions are not top-level commands";
  // Full damage is expected for the first frame, for the fourth after the resize and for the fifth
  // after the forced redraw. The others repaint only what differs, which for the second frame is
  // nothing.
  EXPECT_EQ(backend.fullDamage, (std::vector<bool>{true, false, false, true, true, false, false}));
  EXPECT_EQ(backend.damageRects[1], 0u);
  EXPECT_GT(backend.damageRects[2], 0u);
  // The sixth frame does not draw layer 1 but still finds version 2, since a layer is dropped only
  // after a frame without it was shown. The seventh draws it in vain and records 0.
  EXPECT_EQ(backend.layerVersions, (std::vector<uint64_t>{1, 1, 2, 2, 2, 2, 0}));
}

TEST_F(EngineCoreTest, FrameWithoutSubmitPresentsNothing) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  // The return value says whether a frame was presented, and here the app's beginFrame ran without
  // submitting one.
  EXPECT_FALSE(core.beginFrame(1));
  EXPECT_TRUE(backend.presented.empty());
}

TEST_F(EngineCoreTest, SubmitOutsideAFrameWaitsForTheNextSignal) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  // With no frame under way the commands are kept and a frame is requested for them. The app
  // submits nothing in beginFrame(2), so what is presented there can only be this early submit.
  app.submit({fill(5)});
  EXPECT_TRUE(backend.presented.empty());
  EXPECT_TRUE(core.frameRequested());
  EXPECT_TRUE(core.beginFrame(2));
  ASSERT_EQ(backend.presented.size(), 1u);
  EXPECT_FLOAT_EQ(backend.presented[0][0].rect.x, 5);
}

TEST_F(EngineCoreTest, NextFrameCallbackRunsOnceAfterAPresent) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  int shown = 0;
  // The callback survives frame 1, which presents nothing, runs after the present of frame 2 and
  // is gone by frame 3. The size check inside it shows that the backend had the frame first.
  core.setNextFrameCallback([&] {
    ++shown;
    EXPECT_EQ(backend.presented.size(), 1u);
  });
  core.beginFrame(1);  // nothing submitted: not yet
  EXPECT_EQ(shown, 0);
  app.onFrame = [&](int64_t) { app.submit({fill(0)}); };
  core.beginFrame(2);
  core.beginFrame(3);
  EXPECT_EQ(shown, 1);
}

TEST_F(EngineCoreTest, EntryThatFailsOrReturnsAnIncompleteTableDoesNotStart) {
  struct Case {
    const char* name;
    VelistoAppEntry entry;
  };
  // The last three cases let FakeApp fill a complete table and then spoil one field, so that field
  // alone can be the reason for the refusal.
  const Case kCases[] = {
      {"non-zero", [](const VelistoEngineServices*, VelistoAppCallbacks*) { return 1; }},
      {"other version",
       [](const VelistoEngineServices* services, VelistoAppCallbacks* callbacks) {
         FakeApp::entry(services, callbacks);
         callbacks->abiVersion = VELISTO_APP_ABI_VERSION + 1;
         return 0;
       }},
      {"missing callback",
       [](const VelistoEngineServices* services, VelistoAppCallbacks* callbacks) {
         FakeApp::entry(services, callbacks);
         callbacks->keyEvent = nullptr;
         return 0;
       }},
      {"missing display callback",
       [](const VelistoEngineServices* services, VelistoAppCallbacks* callbacks) {
         FakeApp::entry(services, callbacks);
         callbacks->displayChanged = nullptr;
         return 0;
       }},
  };
  for (const Case& c : kCases) {
    FakeBackend otherBackend;
    // A new core for each case, so that one failed start cannot influence the next. After a
    // failure beginFrame must be harmless and report that nothing was presented.
    EngineCore other(otherBackend, paragraphs, PlatformInfo{}, [] {});
    EXPECT_FALSE(other.start(c.entry)) << c.name;
    EXPECT_FALSE(other.running()) << c.name;
    EXPECT_FALSE(other.beginFrame(1)) << c.name;
  }
}

TEST_F(EngineCoreTest, ServicesAnswerWithThePlatformsValues) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  const VelistoEngineServices& services = *app.services;
  EXPECT_EQ(services.abiVersion, static_cast<uint32_t>(VELISTO_APP_ABI_VERSION));
  EXPECT_EQ(services.platformBrightness(services.engine),
            static_cast<uint32_t>(VL_BRIGHTNESS_DARK));

  char buffer[64];
  // The length excludes the terminating zero: \"de_DE\" gives 5, and the buffer still holds a
  // terminated string.
  ASSERT_EQ(services.systemLocale(services.engine, buffer, sizeof buffer), 5u);
  EXPECT_STREQ(buffer, "de_DE");
  const std::string folder = "/opt/velisto/data/assets";
  // Too small: the full length is reported and nothing half-written.
  char small[8] = "unset";
  // The path has 24 characters and the buffer 8 bytes. The caller can use the returned length to
  // come back with a buffer that is large enough.
  EXPECT_EQ(services.assetFolder(services.engine, small, sizeof small), folder.size());
  EXPECT_STREQ(small, "unset");
  ASSERT_EQ(services.assetFolder(services.engine, buffer, sizeof buffer), folder.size());
  EXPECT_EQ(buffer, folder);

  services.setCursor(services.engine, VL_CURSOR_HAND);
  EXPECT_EQ(backend.cursor, static_cast<uint32_t>(VL_CURSOR_HAND));

  EXPECT_EQ(services.nativeWindow(services.engine), 0x5a00007u);
  EXPECT_EQ(services.timingSource(services.engine), static_cast<uint32_t>(VL_TIMING_TIMER));
  // Asked each time: the display may start or stop timing the frames while the program runs.
  backend.timing = VL_TIMING_DISPLAY;
  EXPECT_EQ(services.timingSource(services.engine), static_cast<uint32_t>(VL_TIMING_DISPLAY));
}

TEST_F(EngineCoreTest, FramesTheDisplayTimedReachTheAppFromTheLoopInOrder) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  // frameShown only queues the time. The app hears of it in runPendingTasks, so it is never called
  // back in the middle of a present.
  core.frameShown(VlFrameShown{1'000, 1});
  core.frameShown(VlFrameShown{17'683, 2});
  EXPECT_TRUE(app.events.empty()) << "never from inside the present";
  core.runPendingTasks();
  EXPECT_EQ(app.events, (std::vector<std::string>{"shown 1000 1", "shown 17683 2"}));

  // Queued but not yet delivered when the core shuts down. The app must hear nothing after its
  // shutdown callback, so the later runPendingTasks has nothing to tell it.
  core.frameShown(VlFrameShown{34'350, 1});
  core.shutdown();
  core.runPendingTasks();
  EXPECT_EQ(app.events, (std::vector<std::string>{"shown 1000 1", "shown 17683 2", "shutdown"}))
      << "a frame queued at shutdown is dropped";
}

TEST_F(EngineCoreTest, FramesAPresentTimedReachTheAppOnlyWhileTheDisplayTimesThem) {
  struct Case {
    const char* name;
    uint32_t timing;
    bool hasTarget;
    std::vector<std::string> events;
    int warmUps;
  };
  const Case kCases[] = {
      {"the display's own times are told",
       VL_TIMING_DISPLAY,
       true,
       {"shown 1000 1", "shown 17683 2"},
       1},
      {"vertical blanks time the display: the presenter's times are not told too",
       VL_TIMING_VBLANK,
       true,
       {},
       1},
      {"swap chain wake-ups", VL_TIMING_SWAPCHAIN, true, {}, 1},
      {"a timer", VL_TIMING_TIMER, true, {}, 1},
      {"nothing to paint on: nothing presented, nothing warmed", VL_TIMING_DISPLAY, false, {}, 0},
  };
  for (const Case& c : kCases) {
    FakeBackend caseBackend;
    caseBackend.timing = c.timing;
    caseBackend.hasTarget = c.hasTarget;
    // The fake hands both times to the core with the first present, whatever the timing source is,
    // so the choice to tell the app or not is the core's.
    caseBackend.timed = {VlFrameShown{1'000, 1}, VlFrameShown{17'683, 2}};
    EngineCore caseCore{caseBackend, paragraphs, PlatformInfo{}, [] {}, [] { return 0; }};
    FakeApp caseApp;
    FakeApp::current = &caseApp;
    ASSERT_TRUE(caseCore.start(&FakeApp::entry)) << c.name;
    caseApp.onFrame = [&](int64_t) { caseApp.submit({fill(1)}); };
    caseCore.beginFrame(1);
    caseCore.runPendingTasks();
    // One attempt is recorded even without a target, because the fake notes the frame before it
    // gives up. The missing events and the warm-up count of 0 are what tell that case apart.
    EXPECT_EQ(caseBackend.presented.size(), 1u) << c.name;
    EXPECT_EQ(caseApp.events, c.events) << c.name;
    EXPECT_EQ(caseBackend.warmUps, c.warmUps) << c.name;
    caseCore.shutdown();
  }
}

TEST_F(EngineCoreTest, DeviceMetricsReachTheAppInLogicalPixels) {
  struct Case {
    int width;
    float ratio;
    std::string event;
  };
  // The width in device pixels is divided by the ratio: 1650 / 1.5 gives 1100, and 201 / 2 gives
  // 100.5 without rounding. The fake app does not record the height, so it is not checked here.
  const Case kCases[] = {
      {1100, 1, "metrics 1100.000000 1.000000"},
      {1650, 1.5f, "metrics 1100.000000 1.500000"},
      {201, 2, "metrics 100.500000 2.000000"},  // half a logical pixel is kept
  };
  ASSERT_TRUE(core.start(&FakeApp::entry));
  std::vector<std::string> expected;
  for (const Case& c : kCases) {
    core.deviceMetricsChanged(c.width, 760, c.ratio);
    expected.push_back(c.event);
  }
  EXPECT_EQ(app.events, expected);
}

TEST_F(EngineCoreTest, RefreshesToldFromAnotherThreadReachTheAppFromTheLoopInOrder) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  // Joined before anything is checked, so all three refreshes are queued by then and an empty
  // event list shows that the other thread did not call the app itself.
  std::thread([&] {
    core.displayRefreshed(VlRefresh{16'667, 1});
    core.displayRefreshed(VlRefresh{33'334, 1});
    core.displayRefreshed(VlRefresh{66'668, 2});
  }).join();
  EXPECT_TRUE(app.events.empty());
  core.runPendingTasks();
  EXPECT_EQ(app.events,
            (std::vector<std::string>{"refresh 16667 1", "refresh 33334 1", "refresh 66668 2"}));
  // A later batch is told too, after the first.
  core.displayRefreshed(VlRefresh{83'335, 1});
  core.runPendingTasks();
  EXPECT_EQ(app.events.back(), "refresh 83335 1");

  // The same rule as for frame times: what is still queued when the core shuts down must not reach
  // the app afterwards.
  core.displayRefreshed(VlRefresh{100'002, 1});
  core.shutdown();
  core.runPendingTasks();
  EXPECT_EQ(app.events.back(), "shutdown") << "a refresh queued at shutdown is dropped";
}

TEST_F(EngineCoreTest, ClipboardTextReachesTheBackendWhole) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  const std::string report = "Velisto 1.0\nmeasured rate: 59.940 \xC2\xB1 0.002 Hz\0tail";
  EXPECT_EQ(app.services->setClipboardText(app.services->engine, report.data(), report.size()), 1);
  EXPECT_EQ(backend.clipboard, report);
  backend.clipboardWorks = false;
  // The backend's failure comes back to the app as 0, where a successful copy gave 1.
  EXPECT_EQ(app.services->setClipboardText(app.services->engine, "x", 1), 0);
  EXPECT_EQ(app.services->setClipboardText(app.services->engine, nullptr, 3), 0);
}

TEST_F(EngineCoreTest, LanguagesToWarmReachTheBackendCopiedWithoutEmptyTags) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  std::string japanese = "ja";
  const char* tags[] = {japanese.c_str(), nullptr, "", "zh-Hant"};
  // The null and the empty tag are left out, so four entries become two. They are skipped rather
  // than ending the list, since \"zh-Hant\" behind them still arrives.
  app.services->warmLanguages(app.services->engine, tags, std::size(tags));
  japanese = "xx";  // the caller's storage is its own again
  // A null list is ignored even with a count of 3: the backend is not called, so `warmed` keeps
  // its single entry.
  app.services->warmLanguages(app.services->engine, nullptr, 3);
  ASSERT_EQ(backend.warmed.size(), 1u);
  EXPECT_EQ(backend.warmed[0], (std::vector<std::string>{"ja", "zh-Hant"}));
}

TEST_F(EngineCoreTest, PostToMainRunsOnTheNextWakeAndPostToIoRunsOffTheMainThread) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  const VelistoEngineServices& services = *app.services;
  struct Shared {
    std::thread::id ioThread;
    bool mainRan = false;
  } shared;
  // The services take a function pointer and a data pointer, so the lambdas capture nothing and
  // reach `shared` through `data`. It must stay alive until both have run.
  services.postToIo(
      services.engine,
      [](void* data) { static_cast<Shared*>(data)->ioThread = std::this_thread::get_id(); },
      &shared);
  services.postToMain(
      services.engine, [](void* data) { static_cast<Shared*>(data)->mainRan = true; }, &shared);
  // Only the post to the main thread wakes the loop; the IO task adds no wake-up, so the count is
  // exactly 1.
  EXPECT_EQ(wakes.count(), 1);
  EXPECT_FALSE(shared.mainRan);
  core.runPendingTasks();
  EXPECT_TRUE(shared.mainRan);
  core.shutdown();  // waits for the IO runner
  // Safe to read only after shutdown() has waited for the IO task. A default id would mean that
  // the task never ran.
  EXPECT_NE(shared.ioThread, std::thread::id{});
  EXPECT_NE(shared.ioThread, std::this_thread::get_id());
}

TEST_F(EngineCoreTest, ShutdownFinishesIoWorkBeforeTheAppLetsGo) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  const VelistoEngineServices& services = *app.services;
  services.postToIo(
      services.engine, [](void* data) { static_cast<FakeApp*>(data)->events.push_back("saved"); },
      &app);
  core.shutdown();
  // Guards the index below: with fewer than two events, size() - 2 would wrap around.
  ASSERT_GE(app.events.size(), 2u);
  EXPECT_EQ(app.events[app.events.size() - 2], "saved");
  EXPECT_EQ(app.events.back(), "shutdown");
  // A second shutdown does nothing, so the app's callback is still counted once.
  core.shutdown();
  EXPECT_EQ(app.events.back(), "shutdown");
  EXPECT_EQ(std::count(app.events.begin(), app.events.end(), "shutdown"), 1);
}

TEST_F(EngineCoreTest, CallMadeBeforeThePluginIsRegisteredStillReachesIt) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  const VelistoEngineServices& services = *app.services;
  const std::string call = R"({"method":"ensureInitialized"})";
  // No handler exists for this channel yet. The call is only queued here, which is why a handler
  // set before the first runPendingTasks still receives it.
  services.sendPlatformMessage(services.engine, "window_manager", call.data(), call.size(), 1);
  // The host registers its plugins right after the engine has started the app.
  std::string seen;
  core.channels()
      .registrar("window_manager")
      .setMethodHandler("window_manager", [&](std::string_view method, std::string_view,
                                              std::unique_ptr<MethodResult> result) {
        seen = method;
        result->success("null");
      });
  // The first run hands the call to the handler, whose success() queues an answer. The second run
  // brings that answer to the app under the id 1 the call was sent with.
  core.runPendingTasks();
  core.runPendingTasks();
  EXPECT_EQ(seen, "ensureInitialized");
  EXPECT_EQ(app.events.back(), R"(reply 1 {"result":null})");
}

TEST_F(EngineCoreTest, PlatformCallsRunFromTheLoopAndWhatIsQueuedAtShutdownIsDropped) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  const VelistoEngineServices& services = *app.services;
  const std::string call = R"({"method":"show"})";
  services.sendPlatformMessage(services.engine, "nobody", call.data(), call.size(), 3);
  EXPECT_TRUE(app.events.empty());
  core.runPendingTasks();  // the call reaches the platform
  core.runPendingTasks();  // its reply reaches the app
  ASSERT_FALSE(app.events.empty());
  // Finding the text at position 0 means the event starts with it. A channel nobody handles still
  // gets a reply under the call's id, and the rest of its wording is left open.
  EXPECT_EQ(app.events.back().rfind("reply 3 ", 0), 0u) << app.events.back();

  services.sendPlatformMessage(services.engine, "nobody", call.data(), call.size(), 4);
  core.shutdown();
  core.runPendingTasks();
  EXPECT_EQ(app.events.back(), "shutdown");
}

TEST_F(EngineCoreTest, InputAndMetricsReachTheApp) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  core.metricsChanged(1100, 760, 1.5f);
  VlPointerEvent pointer{};
  pointer.x = 12;
  core.pointerEvent(pointer);
  VlKeyEvent key{};
  key.key = VL_KEY_TAB;
  core.keyEvent(key);
  // std::to_string prints a float with six decimals, so an x of 12 reads as 12.000000.
  EXPECT_EQ(app.events, (std::vector<std::string>{"metrics 1100.000000 1.500000",
                                                  "pointer 12.000000", "key 2"}));
}

TEST_F(EngineCoreTest, ContrastAndTextSizeReachTheAppOnlyWhenTheyChange) {
  VlContrast high{};
  high.high = 1;
  high.hasColors = 1;
  high.colors[VL_SYSTEM_COLOR_WINDOW] = 0xFF000000u;
  high.colors[VL_SYSTEM_COLOR_WINDOW_TEXT] = 0xFFFFFFFFu;
  // Before the start: what the app starts with, not a change.
  core.contrastChanged(high);
  core.textScaleChanged(1.5f);
  ASSERT_TRUE(core.start(&FakeApp::entry));
  const VelistoEngineServices& services = *app.services;
  // The app reads the starting values through the services, since no event announces what was set
  // before the start.
  VlContrast read{};
  services.contrast(services.engine, &read);
  EXPECT_EQ(read.high, 1);
  EXPECT_EQ(read.hasColors, 1);
  EXPECT_EQ(read.colors[VL_SYSTEM_COLOR_WINDOW_TEXT], 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(services.textScaleFactor(services.engine), 1.5f);
  EXPECT_TRUE(app.events.empty());

  core.contrastChanged(high);
  core.textScaleChanged(1.5f);
  EXPECT_TRUE(app.events.empty()) << "the same values again are no change";
  // `high` stays 1 and a single colour changes, so the core has to compare the colours too and not
  // just the flag.
  VlContrast desert = high;
  desert.colors[VL_SYSTEM_COLOR_WINDOW] = 0xFFFFFAEFu;  // another theme: only a colour differs
  core.contrastChanged(desert);
  core.contrastChanged(VlContrast{});
  core.textScaleChanged(2.25f);
  EXPECT_EQ(app.events, (std::vector<std::string>{"contrast 1 " + std::to_string(0xFFFFFAEFu),
                                                  "contrast 0 0", "text 2.250000"}));
  // The services answer with the latest values, not with those from the start.
  services.contrast(services.engine, &read);
  EXPECT_EQ(read.high, 0);
  EXPECT_FLOAT_EQ(services.textScaleFactor(services.engine), 2.25f);
}

TEST_F(EngineCoreTest, ABurstOfDisplayChangesReachesTheAppOnceFromTheLoop) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  // The first call queues the notice and the next two join it while it is still waiting. Once it
  // has been delivered, a new change queues a new one.
  core.displayChanged();
  core.displayChanged();
  core.displayChanged();
  EXPECT_TRUE(app.events.empty()) << "told from the loop, not from the platform's handler";
  core.runPendingTasks();
  EXPECT_EQ(app.events, std::vector<std::string>{"display"});
  // A later change is a new one.
  core.displayChanged();
  core.runPendingTasks();
  EXPECT_EQ(app.events, (std::vector<std::string>{"display", "display"}));
}

TEST_F(EngineCoreTest, DisplayChangeQueuedAtShutdownIsDropped) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  core.displayChanged();
  core.shutdown();
  core.runPendingTasks();
  EXPECT_EQ(app.events, std::vector<std::string>{"shutdown"});
}

// The frame loop as a backend drives it: a pacing signal, wake-ups, handleWake.
class EngineCoreLoopTest : public EngineCoreTest {
 protected:
  // The members of this class are destroyed before those of its base, so `signal` goes before
  // `core`. The pacing must end first, or the vsync thread could still be waiting on a signal that
  // no longer exists.
  ~EngineCoreLoopTest() override { core.stopPacing(); }

  // Fires the signal once the vsync thread waits for it the `signals`-th time, then handles the
  // wake-up that brings, as the platform's loop would.
  void frameAt(int signals, int64_t timeUs) {
    // Read before the signal fires. Read afterwards, the count might already include the new
    // wake-up, and the wait would then be for one that never comes.
    const int before = wakes.count();
    signal.fireWhenWaiting(signals, timeUs);
    wakes.awaitCount(before + 1);
    core.handleWake();
  }

  FakePacingSignal signal;
};

TEST_F(EngineCoreLoopTest, FramesBeginAtTheSignalsTimeOnlyWhenAskedFor) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  core.startPacing(signal);
  int frame = 0;
  // Each fill carries its frame number as x, so the presented commands show which frame they came
  // from.
  app.onFrame = [&](int64_t) { app.submit({fill(static_cast<float>(++frame))}); };
  core.requestFrame();
  frameAt(1, 16'667);
  core.requestFrame();
  frameAt(2, 33'334);
  EXPECT_EQ(app.frames, (std::vector<int64_t>{16'667, 33'334}));
  ASSERT_EQ(backend.presented.size(), 2u);
  EXPECT_FLOAT_EQ(backend.presented[1][0].rect.x, 2);

  // A wake-up with no frame delivered (a posted task) runs the task and begins nothing.
  bool ran = false;
  core.mainQueue().post([&] { ran = true; });
  core.handleWake();
  EXPECT_TRUE(ran);
  EXPECT_EQ(app.frames.size(), 2u);
  // Nothing requested: the thread waits for no signal at all.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(signal.waits(), 2);
}

TEST_F(EngineCoreLoopTest, ForcedRedrawShowsTheLastFrameAgainInFullWhenNothingIsNew) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  core.startPacing(signal);
  app.onFrame = [&](int64_t) { app.submit({fill(7)}); };
  core.requestFrame();
  frameAt(1, 1);
  // The app now submits nothing, so whatever the next frame presents must be the core's copy of
  // the last one.
  app.onFrame = nullptr;
  // No requestFrame follows: the forced redraw asks for its own frame, or frameAt would wait for a
  // signal nobody wants.
  core.forceRedraw();
  frameAt(2, 2);
  ASSERT_EQ(backend.presented.size(), 2u);
  EXPECT_FLOAT_EQ(backend.presented[1][0].rect.x, 7);
  EXPECT_TRUE(backend.fullDamage[1]);
  EXPECT_EQ(app.frames.size(), 2u) << "the app still got its begin-frame";

  // Once shown, a frame without news is not repeated.
  core.requestFrame();
  frameAt(3, 3);
  EXPECT_EQ(backend.presented.size(), 2u);
}

TEST_F(EngineCoreLoopTest, TheFrameAfterAResizeIsTheEnginesOwn) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  core.startPacing(signal);
  std::vector<uint32_t> flags;
  app.onFrame = [&](int64_t) {
    // Read inside the app's beginFrame, where the flags describe the interval that led up to this
    // frame.
    flags.push_back(app.services->frameFlags(app.services->engine));
    app.submit({fill(static_cast<float>(flags.size()))});
  };
  core.requestFrame();
  frameAt(1, 1);
  core.requestFrame();
  frameAt(2, 2);
  core.metricsChanged(400, 300, 1);  // presented by the next frame...
  core.requestFrame();
  frameAt(3, 3);
  core.requestFrame();
  frameAt(4, 4);  // ...so this one's interval is the engine's
  core.requestFrame();
  frameAt(5, 5);
  // The third frame presents the new size and is not flagged itself. The fourth is, because its
  // interval contains that work, and the fifth is back to 0.
  EXPECT_EQ(flags, (std::vector<uint32_t>{0, 0, 0, VL_FRAME_ENGINES_OWN, 0}));
}

// A frame that woke or finished after the refresh it was meant for makes the interval to the
// next frame long: that one is flagged, not the late frame's own, which ended on time.
TEST_F(EngineCoreLoopTest, TheIntervalALateFrameMadeLongIsTheEnginesOwn) {
  constexpr int64_t kPeriodUs = 10'000;
  struct Case {
    const char* why;
    int64_t wakeUs;  // from the signal to the main thread's wake-up
    int64_t workUs;  // the app's frame, its raster and present
    bool swapWaits;
    bool own;
  };
  // Lateness is measured from the signal with a period of 10,000. Waking at 6,000 is past half a
  // period. Without a waiting swap, 100 + 10,500 = 10,600 is late and 100 + 9,800 = 9,900 is not.
  // With one, the present returns at the refresh itself, so 10,400 is still on time and 20,200 is
  // a refresh late.
  const Case kCases[] = {
      {"woke and finished in time", 100, 2'000, false, false},
      {"woke more than half a period after the signal", 6'000, 1'000, false, true},
      {"the frame's work ran past its refresh", 100, 10'500, false, true},
      {"the work ended just inside its refresh", 100, 9'800, false, false},
      {"a waiting swap returned at the refresh it made", 100, 10'300, true, false},
      {"a waiting swap returned a refresh late", 100, 20'100, true, true},
  };
  ASSERT_TRUE(core.start(&FakeApp::entry));
  core.startPacing(signal);
  core.setRefreshPeriodUs(kPeriodUs);
  int64_t workUs = 0;
  std::vector<uint32_t> flags;
  app.onFrame = [&](int64_t) {
    flags.push_back(app.services->frameFlags(app.services->engine));
    app.submit({fill(static_cast<float>(flags.size()))});
    // Moves the clock while the core is inside the app's frame, so the core sees the work as
    // having taken that long without any real waiting.
    clockUs += workUs;
  };
  int signals = 0;
  int64_t signalUs = 1'000'000;
  const auto frame = [&](int64_t wakeUs, int64_t work) {
    workUs = work;
    // Set before the frame is requested, so the core reads the delayed time when it handles the
    // wake-up.
    clockUs = signalUs + wakeUs;
    core.requestFrame();
    frameAt(++signals, signalUs);
    // Signals are three periods apart, so even the longest case, which ends 20,200 after its
    // signal, is over before the next one at 30,000.
    signalUs += 3 * kPeriodUs;
  };
  for (const Case& c : kCases) {
    backend.swapWaits = c.swapWaits;
    flags.clear();
    // This frame itself must report 0: the frame before it was the quick one of the previous case,
    // so no case leaks into the next.
    frame(c.wakeUs, c.workUs);
    frame(100, 1'000);  // a prompt, quick frame: the one whose interval is judged
    EXPECT_EQ(flags, (std::vector<uint32_t>{0, c.own ? uint32_t{VL_FRAME_ENGINES_OWN} : 0u}))
        << c.why;
  }
}

TEST_F(EngineCoreLoopTest, SuspendedCoreWaitsForNoSignalUntilResumed) {
  ASSERT_TRUE(core.start(&FakeApp::entry));
  core.startPacing(signal);
  app.onFrame = [&](int64_t) { app.submit({fill(1)}); };
  core.setSuspended(true);
  core.requestFrame();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The request is kept, but while the core is suspended the vsync thread must not even begin to
  // wait.
  EXPECT_EQ(signal.waits(), 0);
  core.setSuspended(false);
  // No second request is made: the one from before the resume is still pending and brings this
  // frame.
  frameAt(1, 5);
  EXPECT_EQ(app.frames, std::vector<int64_t>{5});
  EXPECT_EQ(backend.presented.size(), 1u);
}

TEST_F(EngineCoreLoopTest, FontReloadReachesTheBackend) {
  // Neither the app nor the pacing is started here, so the reload has to work without them, and
  // the fixture's stopPacing has to accept that nothing is running.
  core.reloadSystemFonts();
  EXPECT_EQ(backend.fontReloads, 1);
}

}  // namespace
}  // namespace engine
