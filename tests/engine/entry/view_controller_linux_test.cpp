/*
 * Runs the test app in real SDL windows on an X display and checks how window, input, clipboard,
 * desktop and display changes reach it. The app answers by sending reports on its channel, which
 * pile up in a vector while the message loop runs. A test therefore pushes synthetic SDL events or
 * acts on the window, pumps the loop until the reports it needs are there, and then inspects them.
 * Tests that open a window are skipped where no display is set. Some tests build their own
 * controller, because they need other options or have to prepare the environment before it is
 * created.
 */
#include "engine/view_controller.h"

#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app_abi.h"
#include "engine/message_loop.h"
#include "engine/plugin_registrar.h"
#include "engine/src/pacing/gl_vsync_probe.h"
#include "engine/src/pacing/monotonic_clock.h"
#include "tests/engine/support/fake_portal_linux.h"
#include "tests/engine/support/test_channel_reports.h"
#include "tests/engine/support/window_icon_linux.h"
#include "tests/support/scoped_env.h"

namespace engine {
namespace {

using testing::windowIcon;

using testing::Report;

// One test app in a real window on the X display; what the app reports on its channel is kept.
class ViewControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also skips the test body, so no test gets to use the null controller.
    if (std::getenv("DISPLAY") == nullptr)
      GTEST_SKIP() << "needs an X display (e.g. Xvfb)";
    controller = ViewController::create(EngineProject::fromBaseFolder("data"),
                                        ViewOptions{"engine test", 360, 240});
    ASSERT_NE(controller, nullptr);
    // The reports are stamped with the monotonic clock, so that the time of a frame can be
    // compared with the time its report came in.
    testing::keepReports(controller->engine(), reports, monotonicNowUs);
  }

  SDL_Window* window() { return controller->view().sdlWindow(); }

  // Runs the message loop until `done` holds; false when the loop ended or stalled first.
  bool runUntil(const std::function<bool()>& done, int maxEvents = 5'000) {
    // The limit counts dispatched events, not time. The condition is checked before each event and
    // once more after the last.
    for (int i = 0; i < maxEvents && !done(); ++i) {
      // False means that the loop has ended; the last event may still have met the condition, so
      // it is checked again.
      if (!waitAndDispatchMessage())
        return done();
    }
    return done();
  }

  // The pointers refer to the kept reports, which may move when another is added, so fetch them
  // again after running the loop.
  std::vector<const Report*> reportsOf(const std::string& method) const {
    return testing::reportsOf(reports, method);
  }

  // True for at least that many, so more reports than asked for don't make a wait miss its mark.
  bool reported(const std::string& method, std::size_t count = 1) const {
    return reportsOf(method).size() >= count;
  }

  // SDL copies the event into its queue, so the caller can change and reuse its own. Nothing is
  // handled until the loop runs.
  void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

  std::unique_ptr<ViewController> controller;
  std::vector<Report> reports;
};

TEST(ViewController, MissingAppFailsWithTheErrorText) {
  ::testing::internal::CaptureStderr();
  EngineProject project = EngineProject::fromBaseFolder("data");
  // Only the library's path is wrong, and no display is asked for: creation has to fail with null
  // and exactly this one line on standard error.
  project.applicationLibrary = "data/missing.so";
  EXPECT_EQ(ViewController::create(project, ViewOptions{"x", 100, 100}), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Failed to create view controller.\n");
}

TEST(ViewController, TheWindowCarriesTheIconItIsGiven) {
  if (std::getenv("DISPLAY") == nullptr)
    GTEST_SKIP() << "needs an X display (e.g. Xvfb)";
  // Not square, and half transparent: width and height can't swap, and the colour must come out
  // straight, not premultiplied.
  char folder[] = "/tmp/velisto-icon-XXXXXX";
  // mkdtemp writes the unique name over the X's in place, so the folder must be a writable array
  // and not a pointer to a literal.
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string png = std::string(folder) + "/icon.png";
  // Cairo keeps ARGB32 pixels premultiplied while a PNG stores them straight, so the icon passes
  // through both forms before it reaches the window.
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 48);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgba(cr, 1, 0, 0, 128 / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  ASSERT_EQ(cairo_surface_write_to_png(image, png.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(image);

  // The reason is printed with a failure through SCOPED_TRACE, which tells the cases of the loop
  // apart.
  struct Case {
    std::string iconPath;
    bool shown;
    const char* why;
  };
  const Case kCases[] = {
      {png, true, "a PNG"},
      {std::string(folder) + "/missing.png", false, "a missing file: no icon, still a window"},
      {"", false, "none given"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    auto controller = ViewController::create(EngineProject::fromBaseFolder("data"),
                                             ViewOptions{"icon test", 200, 100, c.iconPath});
    ASSERT_NE(controller, nullptr);
    const std::vector<unsigned long> icon = windowIcon(controller->view().sdlWindow());
    // Without a usable icon the window must still open, and the property stays empty.
    if (!c.shown) {
      EXPECT_TRUE(icon.empty());
      continue;
    }
    // The property holds the width, the height and then one value per pixel: 2 + 64 * 48 = 3,074.
    ASSERT_EQ(icon.size(), 2u + 64u * 48u);
    EXPECT_EQ(icon[0], 64u);
    EXPECT_EQ(icon[1], 48u);
    // The values come as unsigned long, which has 64 bits on 64-bit Linux, so only the low 32 are
    // compared. Alpha 128 is 0x80 and straight red is 0xFF, giving 0x80FF0000; premultiplied, red
    // would be 0x80 as well.
    EXPECT_EQ(icon[2] & 0xFFFFFFFFu, 0x80FF0000u);
  }
  // rmdir only removes an empty folder, so the file goes first.
  std::remove(png.c_str());
  rmdir(folder);
}

TEST(ViewController, BrightnessFollowsTheDesktopPortalsColorScheme) {
  if (std::getenv("DISPLAY") == nullptr || !testing::haveDbusDaemon())
    GTEST_SKIP() << "needs an X display and dbus-daemon";
  // Declared in order of dependence: the portal needs the bus, and the controller made further
  // down needs both. Destruction runs the other way, so the controller goes first and the
  // variables are restored before the bus ends.
  testing::PrivateBus bus;
  ASSERT_FALSE(bus.address().empty());
  testing::FakePortal portal(bus.address(), 1);
  // The private bus stands in for the session bus; the GTK theme is light, so only the portal's
  // preference can make it dark.
  const app::core::testing::ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", bus.address());
  const app::core::testing::ScopedEnv theme("GTK_THEME", "Adwaita");

  // Declared before the controller because the handler keeps a reference to it and may be called
  // as long as the engine lives.
  std::vector<nlohmann::json> reports;
  auto controller = ViewController::create(EngineProject::fromBaseFolder("data"),
                                           ViewOptions{"portal test", 200, 100});
  ASSERT_NE(controller, nullptr);
  controller->engine().pluginRegistrar("test").setMethodHandler(
      "test", [&reports](std::string_view method, std::string_view args,
                         std::unique_ptr<MethodResult> result) {
        // The method's name is stored within its own arguments, so that a single JSON object
        // carries the whole report.
        nlohmann::json report = nlohmann::json::parse(args);
        report["method"] = std::string(method);
        reports.push_back(std::move(report));
        result->success("null");
      });
  // Returns the first report of that name, or null. The pointer is good only until the next report
  // is added, so the callers use it at once.
  const auto find = [&reports](const char* method) -> const nlohmann::json* {
    for (const nlohmann::json& report : reports) {
      if (report["method"] == method)
        return &report;
    }
    return nullptr;
  };
  // The same wait as the fixture's, repeated here because this test has to set up the bus before a
  // controller exists.
  const auto runUntil = [](const std::function<bool()>& done) {
    for (int i = 0; i < 5'000 && !done(); ++i) {
      if (!waitAndDispatchMessage())
        break;
    }
    return done();
  };
  ASSERT_TRUE(runUntil([&] { return find("metrics") != nullptr; }));
  // The portal began with 1, which asks for dark, although the theme is light.
  EXPECT_EQ(find("metrics")->at("brightness").get<uint32_t>(), VL_BRIGHTNESS_DARK) << "at start";

  // The preference changes to 2, which asks for light, while the app is running; this must arrive
  // as a separate report rather than as new metrics.
  portal.change("org.freedesktop.appearance", "color-scheme", 2);
  ASSERT_TRUE(runUntil([&] { return find("brightness") != nullptr; }));
  EXPECT_EQ(find("brightness")->at("brightness").get<uint32_t>(), VL_BRIGHTNESS_LIGHT);
}

TEST_F(ViewControllerTest, AppThatRefusesToStartFailsWithTheErrorText) {
  EngineProject project = EngineProject::fromBaseFolder("data");
  // The library itself can be loaded here, and the failure comes from the entry point. The
  // fixture's own controller stays alive meanwhile.
  project.entryPointName = "velisto_app_entry_failing";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ViewController::create(project, ViewOptions{"x", 100, 100}), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Failed to create view controller.\n");
}

TEST_F(ViewControllerTest, WindowIsHiddenUntilTheFirstFramePresents) {
  EXPECT_NE(SDL_GetWindowFlags(window()) & SDL_WINDOW_HIDDEN, 0u);
  bool revealed = false;
  // The callback is where a host shows its window. The flag is checked before show(), so a window
  // revealed too early by the engine is caught.
  controller->engine().setNextFrameCallback([&] {
    EXPECT_NE(SDL_GetWindowFlags(window()) & SDL_WINDOW_HIDDEN, 0u) << "shown before its frame";
    controller->view().show();
    revealed = true;
  });
  // Asks for a frame although the window is still hidden; the callback waits for one.
  controller->forceRedraw();
  ASSERT_TRUE(runUntil([&] { return revealed; }));
  EXPECT_NE(SDL_GetWindowFlags(window()) & SDL_WINDOW_SHOWN, 0u);
}

TEST_F(ViewControllerTest, AppLearnsItsSizeAndThatVsyncIsSimulatedWithoutRealGlVsync) {
  ASSERT_TRUE(runUntil([&] { return reported("metrics"); }));
  const nlohmann::json& metrics = reportsOf("metrics").front()->args;
  EXPECT_EQ(metrics["width"].get<double>(), 360);
  EXPECT_EQ(metrics["height"].get<double>(), 240);
  const bool simulated = !glVsyncHolds();  // always so under Xvfb
  EXPECT_EQ(controller->engine().vsyncSimulated(), simulated);
  // Without vsync no swap chain or display times anything: a timer's cadence, and it says so.
  EXPECT_EQ(metrics["timingSource"].get<uint32_t>() == static_cast<uint32_t>(VL_TIMING_TIMER),
            simulated);
}

TEST_F(ViewControllerTest, TheAppKnowsTheWindowsX11Id) {
  ASSERT_TRUE(runUntil([&] { return reported("metrics"); }));
  // This is the X server's id, which differs from the SDL window id that the events in these tests
  // carry.
  const uint64_t id = testing::x11WindowOf(window());
  ASSERT_NE(id, 0u);
  EXPECT_EQ(reportsOf("metrics").front()->args["nativeWindow"].get<uint64_t>(), id);
}

TEST_F(ViewControllerTest, MovesWithinTheDisplayTellTheAppNothing) {
  ASSERT_TRUE(runUntil([&] { return reported("frame"); }));
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(window());
  for (const int x : {20, 40, 60}) {
    event.window.event = SDL_WINDOWEVENT_MOVED;
    event.window.data1 = x;
    push(event);
  }
  event.window.event = SDL_WINDOWEVENT_DISPLAY_CHANGED;
  // Names the display the window is already on, so the event brings no real change.
  event.window.data1 = SDL_GetWindowDisplayIndex(window());
  push(event);
  // Something the app does hear of, after the moves.
  event = SDL_Event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = SDL_GetWindowID(window());
  event.key.keysym.sym = SDLK_TAB;
  push(event);
  // Taken while the pushed events are still queued, so the three further frames come after this
  // point.
  const std::size_t frames = reportsOf("frame").size();
  // The key was pushed last, so its report shows that the moves before it have been handled. The
  // extra frames leave time for a late display report.
  ASSERT_TRUE(runUntil([&] { return reported("key") && reported("frame", frames + 3); }));
  EXPECT_TRUE(reportsOf("display").empty());
}

TEST_F(ViewControllerTest, FrameTimesAreStrictlyIncreasingMonotonicSignalTimes) {
  ASSERT_TRUE(runUntil([&] { return reported("frame", 12); }));
  int64_t previous = 0;
  for (const Report* frame : reportsOf("frame")) {
    const int64_t time = frame->args["time"].get<int64_t>();
    // Starting from zero, this also requires the first time to be positive.
    EXPECT_GT(time, previous);
    // Taken when the signal fired, on the monotonic clock: before the app could report it.
    EXPECT_LE(time, frame->receivedUs);
    previous = time;
  }
}

TEST_F(ViewControllerTest, PointerAndKeysArriveInLogicalPixels) {
  ASSERT_TRUE(runUntil([&] { return reported("metrics"); }));
  const double ratio = reportsOf("metrics").front()->args["dpr"].get<double>();
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = SDL_GetWindowID(window());
  // Positions are given in window pixels, and the app must see them divided by the ratio: at 1.5,
  // (150, 90) becomes (100, 60).
  event.motion.x = 150;
  event.motion.y = 90;
  push(event);
  // SDL_Event is a union, so it is cleared before reuse; otherwise fields of the motion event
  // would be read as parts of the button event.
  event = SDL_Event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.windowID = SDL_GetWindowID(window());
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = 150;
  event.button.y = 90;
  push(event);
  event = SDL_Event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = SDL_GetWindowID(window());
  event.key.keysym.sym = SDLK_TAB;
  event.key.keysym.mod = KMOD_LSHIFT;
  push(event);
  ASSERT_TRUE(runUntil([&] { return reported("pointer", 2) && reported("key"); }));

  const auto pointers = reportsOf("pointer");
  EXPECT_EQ(pointers[0]->args["kind"].get<int>(), VL_POINTER_MOVE);
  EXPECT_DOUBLE_EQ(pointers[0]->args["x"].get<double>(), 150 / ratio);
  EXPECT_DOUBLE_EQ(pointers[0]->args["y"].get<double>(), 90 / ratio);
  EXPECT_EQ(pointers[1]->args["kind"].get<int>(), VL_POINTER_DOWN);
  EXPECT_EQ(pointers[1]->args["buttons"].get<int>(), 1);
  const nlohmann::json& key = reportsOf("key").front()->args;
  EXPECT_EQ(key["key"].get<int>(), VL_KEY_TAB);
  // Compared as a whole, so Shift must be the only modifier reported.
  EXPECT_EQ(key["modifiers"].get<uint32_t>(), static_cast<uint32_t>(VL_MOD_SHIFT));
}

TEST_F(ViewControllerTest, TextTheAppPutsOnTheClipboardIsReadBackWhole) {
  ASSERT_TRUE(runUntil([&] { return reported("metrics"); }));
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = SDL_GetWindowID(window());
  // The test app answers this key by putting a text on the clipboard and reporting whether that
  // worked.
  event.key.keysym.sym = SDLK_HOME;
  push(event);
  ASSERT_TRUE(runUntil([&] { return reported("clipboard"); }));
  EXPECT_EQ(reportsOf("clipboard").front()->args["put"].get<int>(), 1);
  char* text = SDL_GetClipboardText();
  ASSERT_NE(text, nullptr);
  // The text contains characters of several bytes, so a copy cut short or converted to another
  // encoding would not match.
  EXPECT_EQ(std::string(text), "Velisto \xE2\x80\x94 59.940 \xC2\xB1 0.002 Hz");
  // SDL allocates the returned string and leaves it to the caller to free.
  SDL_free(text);
}

TEST_F(ViewControllerTest, IoTaskRunsOffTheMainThreadAndCompletesOnIt) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = SDL_GetWindowID(window());
  // The test app starts its background task on this key and reports which threads the task and its
  // completion ran on.
  event.key.keysym.sym = SDLK_SPACE;
  push(event);
  ASSERT_TRUE(runUntil([&] { return reported("io"); }));
  const nlohmann::json& io = reportsOf("io").front()->args;
  EXPECT_TRUE(io["offMain"].get<bool>());
  EXPECT_TRUE(io["backOnMain"].get<bool>());
}

TEST_F(ViewControllerTest, PlatformRepliesReachTheApp) {
  // No event is pushed: the app sends its platform message by itself and reports the reply.
  ASSERT_TRUE(runUntil([&] { return reported("reply"); }));
  const nlohmann::json& reply = reportsOf("reply").front()->args;
  // Both sides are parsed JSON, so spacing in the reply makes no difference.
  EXPECT_EQ(reply["answer"], nlohmann::json::parse(R"({"result":null})"));
}

TEST_F(ViewControllerTest, ResizeTellsTheAppItsNewLogicalSize) {
  ASSERT_TRUE(runUntil([&] { return reported("metrics"); }));
  const double ratio = reportsOf("metrics").front()->args["dpr"].get<double>();
  // SDL takes window pixels, so the wanted logical size is multiplied by the ratio first: at 1.25,
  // 500 by 300 becomes 625 by 375.
  SDL_SetWindowSize(window(), static_cast<int>(500 * ratio), static_cast<int>(300 * ratio));
  // The first metrics report is the one from the start, so the new size is in the second or a
  // later one.
  ASSERT_TRUE(runUntil([&] { return reported("metrics", 2); }));
  const nlohmann::json& resized = reportsOf("metrics").back()->args;
  // A fractional ratio may not divide back exactly, hence the small tolerance.
  EXPECT_NEAR(resized["width"].get<double>(), 500, 0.01);
  EXPECT_NEAR(resized["height"].get<double>(), 300, 0.01);
}

TEST(ViewController, AWindowLargerThanTheDisplayOpensWithinItsUsableArea) {
  if (std::getenv("DISPLAY") == nullptr)
    GTEST_SKIP() << "needs an X display (e.g. Xvfb)";
  const auto controller = ViewController::create(EngineProject::fromBaseFolder("data"),
                                                 ViewOptions{"engine test", 20'000, 20'000});
  ASSERT_NE(controller, nullptr);
  SDL_Rect usable{};
  // The usable area leaves out what the desktop reserves, such as panels, so it can be smaller
  // than the display.
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(controller->view().sdlWindow(), &width, &height);
  EXPECT_EQ(width, usable.w);
  EXPECT_EQ(height, usable.h);
}

TEST_F(ViewControllerTest, ADisplayEventReachesTheAppOnce) {
  ASSERT_TRUE(runUntil([&] { return reported("metrics"); }));
  // SDL's own display events carry no window; the X server's mode changes are covered end to
  // end with xrandr.
  SDL_Event display{};
  display.type = SDL_DISPLAYEVENT;
  display.display.event = SDL_DISPLAYEVENT_CONNECTED;
  push(display);
  // Both events are queued before the loop runs again, so the app should get a single report for
  // the pair.
  push(display);
  ASSERT_TRUE(runUntil([&] { return reported("display"); }));
  // A few frames leave time for a second report before the count is checked.
  ASSERT_TRUE(runUntil([&] { return reported("frame", 3); }));
  EXPECT_EQ(reportsOf("display").size(), 1u);
}

TEST_F(ViewControllerTest, ClosingTheWindowEndsTheLoopUnlessTheHostTakesIt) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = SDL_GetWindowID(window());
  close.window.event = SDL_WINDOWEVENT_CLOSE;

  int closes = 0;
  // With a callback set, the close request is the host's to decide: the callback runs and the
  // window stays.
  controller->view().setCloseCallback([&] { ++closes; });
  push(close);
  ASSERT_TRUE(runUntil([&] { return closes == 1; }));

  // Removes the host's callback, so the next close request is left to the engine's default.
  controller->view().setCloseCallback(nullptr);
  push(close);
  EXPECT_FALSE(runUntil([] { return false; })) << "the loop went on after the close";
}

}  // namespace
}  // namespace engine
