/*
 * Drives a real view controller and the test app through a Win32 message loop and checks what the
 * app reports back on its channel. The fixture creates the controller, starts collecting reports
 * and then hooks the controller into a host window, whose procedure offers messages to the engine
 * before the default handling. Tests send window messages or ask for frames, pump the loop with
 * runUntil until the expected reports are in, and only then read them. The UI Automation test adds
 * a second thread as the client, while the first keeps pumping.
 */
#include "engine/embedding.h"

#include <windows.h>

#include <objbase.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/app_abi.h"
#include "engine/plugin_registrar.h"
#include "tests/engine/support/test_channel_reports.h"

namespace engine {
namespace {

using testing::Report;

// A plain top-level window that hands every message to the engine first, as the host does.
class HostWindow {
 public:
  HostWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &HostWindow::procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VelistoEngineTestHost";
    // The result is ignored on purpose of reuse: a fixture is built per test, so later
    // registrations of the same name fail and the class from the first one, with the same
    // procedure, is used.
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, L"VelistoEngineTestHost", L"engine test", WS_OVERLAPPEDWINDOW, 0,
                              0, 400, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Messages sent during CreateWindowExW arrive before this pointer is set, so the procedure has
    // to cope with a null one.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~HostWindow() { DestroyWindow(window_); }
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  HWND window() const { return window_; }
  // The pointer is borrowed. Null turns the forwarding off, which must happen before the
  // controller goes while messages can still arrive.
  void setController(WindowsViewController* controller) { controller_ = controller; }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr && self->controller_ != nullptr) {
      // A result that holds a value is the engine's final answer and is returned as it is; without
      // one the message goes on to DefWindowProcW.
      if (const auto result =
              self->controller_->handleTopLevelWindowMessage(window, message, wparam, lparam))
        return *result;
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }

  HWND window_ = nullptr;
  WindowsViewController* controller_ = nullptr;
};

class EmbeddingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller = WindowsViewController::create(360, 240, EngineProject::fromBaseFolder("data"));
    // A fatal failure here keeps the test body from running, so the tests can use the controller
    // without a check. TearDown still runs.
    ASSERT_NE(controller, nullptr);
    testing::keepReports(controller->engine(), reports);
    host.setController(controller.get());
  }

  // The controller is destroyed before the host, and DestroyWindow sends messages to the
  // procedure, which must not find a stale pointer by then.
  void TearDown() override { host.setController(nullptr); }

  // Puts the view into the host window as the host does.
  void embed() {
    const HWND view = controller->view().nativeWindow();
    // The view was created without this parent, so it is moved under the host first and then
    // placed in the host's client coordinates, at the size it was created with.
    SetParent(view, host.window());
    RECT client{};
    GetClientRect(host.window(), &client);
    MoveWindow(view, 0, 0, 360, 240, TRUE);
  }

  // Runs the message loop until `done` holds; false when it stalled first.
  static bool runUntil(const std::function<bool()>& done, int maxMessages = 20'000) {
    MSG message{};
    // The limit counts messages, not time: GetMessageW blocks while the queue is empty. The
    // condition is checked before each message, so nothing more is dispatched once it holds.
    for (int i = 0; i < maxMessages && !done(); ++i) {
      // Zero means WM_QUIT and -1 an error; both end the wait, and the condition is then checked
      // one last time.
      if (GetMessageW(&message, nullptr, 0, 0) <= 0)
        break;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    return done();
  }

  // The pointers refer to the kept reports, which may move when another is added, so fetch them
  // again after running the loop.
  std::vector<const Report*> reportsOf(const std::string& method) const {
    return testing::reportsOf(reports, method);
  }

  // Declared first and so destroyed last: the host window still exists while the controller is
  // torn down.
  HostWindow host;
  std::unique_ptr<WindowsViewController> controller;
  std::vector<Report> reports;
};

TEST_F(EmbeddingTest, ViewIsAChildWindowOfTheRequestedSize) {
  const HWND view = controller->view().nativeWindow();
  ASSERT_NE(view, nullptr);
  // Checked without embed(), so the child style has to come from the creation itself.
  EXPECT_TRUE(GetWindowLongW(view, GWL_STYLE) & WS_CHILD);
  RECT client{};
  GetClientRect(view, &client);
  EXPECT_EQ(client.right - client.left, 360);
  EXPECT_EQ(client.bottom - client.top, 240);
}

TEST_F(EmbeddingTest, NextFrameCallbackRunsOnceAfterAPresentedFrame) {
  embed();
  int callbacks = 0;
  controller->engine().setNextFrameCallback([&] { ++callbacks; });
  controller->forceRedraw();
  // Waiting for three frames rather than for the callback alone gives a wrongly repeated callback
  // the time to show up.
  ASSERT_TRUE(runUntil([&] { return callbacks > 0 && reportsOf("frame").size() >= 3; }));
  EXPECT_EQ(callbacks, 1);
}

TEST_F(EmbeddingTest, FrameTimesIncreaseStrictly) {
  embed();
  ASSERT_TRUE(runUntil([&] { return reportsOf("frame").size() >= 8; }));
  // Starting at zero also requires the first frame's time to be positive.
  int64_t previous = 0;
  for (const Report* frame : reportsOf("frame")) {
    const auto time = frame->args["time"].get<int64_t>();
    EXPECT_GT(time, previous);
    previous = time;
  }
}

TEST_F(EmbeddingTest, AppLearnsTheLogicalSizeAndThePacing) {
  ASSERT_TRUE(runUntil([&] { return !reportsOf("metrics").empty(); }));
  const nlohmann::json& metrics = reportsOf("metrics").front()->args;
  const float ratio = metrics["dpr"].get<float>();
  ASSERT_GT(ratio, 0.0f);
  // The app gets logical sizes, so multiplying by the ratio must give back the pixels asked for.
  // At a ratio of 1.5 it is told 240 by 160, and 240 * 1.5 = 360.
  EXPECT_FLOAT_EQ(metrics["width"].get<float>() * ratio, 360.0f);
  EXPECT_FLOAT_EQ(metrics["height"].get<float>() * ratio, 240.0f);
  // A timer's cadence is never passed off as the display's (what Wine gives), and the app is
  // told of a timer only where the platform has no vsync.
  const bool timer =
      metrics["timingSource"].get<uint32_t>() == static_cast<uint32_t>(VL_TIMING_TIMER);
  if (controller->engine().vsyncSimulated()) {
    EXPECT_TRUE(timer);
  } else {
    EXPECT_FALSE(timer);
  }
  // The top-level window, the one the monitor queries start from.
  const auto window = reinterpret_cast<HWND>(metrics["nativeWindow"].get<uintptr_t>());
  EXPECT_TRUE(IsWindow(window));
  // A top-level window is its own root, while a child would yield its parent's root here.
  EXPECT_EQ(GetAncestor(window, GA_ROOT), window);
}

TEST_F(EmbeddingTest, MovesWithinTheMonitorTellTheAppNothing) {
  embed();
  // Shows the host without activating it, so the test doesn't take the focus.
  ShowWindow(host.window(), SW_SHOWNOACTIVATE);
  ASSERT_TRUE(runUntil([&] { return reportsOf("frame").size() >= 2; }));
  for (const int x : {10, 30, 50})
    SetWindowPos(host.window(), nullptr, x, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Counted after the moves, so the three further frames leave time for an unwanted display report
  // to arrive.
  const std::size_t frames = reportsOf("frame").size();
  ASSERT_TRUE(runUntil([&] { return reportsOf("frame").size() >= frames + 3; }));
  EXPECT_TRUE(reportsOf("display").empty());
}

TEST_F(EmbeddingTest, MouseAndKeysReachTheApp) {
  embed();
  const HWND view = controller->view().nativeWindow();
  // SendMessageW calls the window procedure directly rather than queueing, so the move is handled
  // before the press. The position is packed in client pixels.
  SendMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(150, 75));
  SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 75));
  SendMessageW(view, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(
      runUntil([&] { return reportsOf("pointer").size() >= 2 && !reportsOf("key").empty(); }));
  // 96 DPI is a ratio of 1. At 144 DPI the ratio is 1.5, and the point (150, 75) must reach the
  // app as (100, 50).
  const float ratio = static_cast<float>(GetDpiForWindow(view)) / 96.0f;
  const nlohmann::json& move = reportsOf("pointer")[0]->args;
  EXPECT_EQ(move["kind"].get<int>(), VL_POINTER_MOVE);
  EXPECT_FLOAT_EQ(move["x"].get<float>(), 150.0f / ratio);
  EXPECT_FLOAT_EQ(move["y"].get<float>(), 75.0f / ratio);
  const nlohmann::json& down = reportsOf("pointer")[1]->args;
  EXPECT_EQ(down["kind"].get<int>(), VL_POINTER_DOWN);
  EXPECT_EQ(down["buttons"].get<int>(), 1);
  EXPECT_EQ(reportsOf("key")[0]->args["key"].get<int>(), VL_KEY_ESCAPE);
  // No button-up is ever sent, so a capture taken on the press would otherwise outlast the test.
  ReleaseCapture();
}

TEST_F(EmbeddingTest, DisplayChangeOfTheTopLevelWindowReachesTheAppOnce) {
  embed();
  ASSERT_TRUE(runUntil([&] { return reportsOf("frame").size() >= 2; }));
  // As Windows sends it after a new mode: colour depth, then width and height.
  SendMessageW(host.window(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  // The same change a second time, before the loop runs again; the app must still hear of it once.
  SendMessageW(host.window(), WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
  ASSERT_TRUE(runUntil([&] { return !reportsOf("display").empty(); }));
  const std::size_t frames = reportsOf("frame").size();
  ASSERT_TRUE(runUntil([&] { return reportsOf("frame").size() >= frames + 3; }));
  EXPECT_EQ(reportsOf("display").size(), 1u);
}

TEST_F(EmbeddingTest, AnAssistiveClientReadsTheViewThroughUiAutomation) {
  // As the host does: UI Automation calls the view's providers on its thread.
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  embed();
  const HWND view = controller->view().nativeWindow();
  constexpr LPARAM kRootObject = -25;  // UiaRootObjectId
  // A nonzero answer means that a provider was handed out. The request is repeated to show that
  // the second one doesn't enable semantics again.
  EXPECT_NE(SendMessageW(view, WM_GETOBJECT, 0, kRootObject), 0);
  EXPECT_NE(SendMessageW(view, WM_GETOBJECT, 0, kRootObject), 0);
  ASSERT_TRUE(runUntil([&] { return !reportsOf("semantics sent").empty(); }));
  ASSERT_EQ(reportsOf("semantics").size(), 1u) << "enabled once";
  EXPECT_EQ(reportsOf("semantics")[0]->args["enabled"], 1);

  using NodeFromHandle = HRESULT(WINAPI*)(HWND, HANDLE*);
  using GetPropertyValue = HRESULT(WINAPI*)(HANDLE, int, VARIANT*);
  using NodeRelease = BOOL(WINAPI*)(HANDLE);
  const HMODULE automation =
      LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  ASSERT_NE(automation, nullptr);
  const auto fromHandle = reinterpret_cast<NodeFromHandle>(
      reinterpret_cast<void*>(GetProcAddress(automation, "UiaNodeFromHandle")));
  const auto getProperty = reinterpret_cast<GetPropertyValue>(
      reinterpret_cast<void*>(GetProcAddress(automation, "UiaGetPropertyValue")));
  const auto release = reinterpret_cast<NodeRelease>(
      reinterpret_cast<void*>(GetProcAddress(automation, "UiaNodeRelease")));
  ASSERT_TRUE(fromHandle != nullptr && getProperty != nullptr && release != nullptr);

  // A screen reader's calls come from elsewhere while the view's loop runs.
  std::wstring name;
  // Atomic because the loop reads it while the client runs. The name needs no such care, since it
  // is read only after the join.
  std::atomic<bool> done = false;
  std::thread client([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HANDLE node = nullptr;
    // The client's questions are answered on the view's thread, so that thread has to keep
    // pumping; joining before the loop has run would leave both waiting.
    if (SUCCEEDED(fromHandle(view, &node))) {
      VARIANT value{};
      // The type is checked before the string is read, and the text is copied out because
      // VariantClear frees it.
      if (SUCCEEDED(getProperty(node, 30005 /* UIA_NamePropertyId */, &value)) &&
          value.vt == VT_BSTR)
        name = value.bstrVal;
      VariantClear(&value);
      release(node);
    }
    CoUninitialize();
    // Set before the post, so that the condition already holds when the message wakes GetMessageW.
    done = true;
    PostMessageW(view, WM_NULL, 0, 0);  // wakes the loop below
  });
  runUntil([&] { return done.load(); }, 1'000'000);
  client.join();
  EXPECT_EQ(name, L"Engine test");
  // Released before CoUninitialize, so the view is torn down while COM is still initialized on its
  // thread.
  controller.reset();  // the view goes with the client's providers still about
  CoUninitialize();
}

TEST(Embedding, AppIsLoadedFromTheExecutablesFolderWhateverTheWorkingDirectory) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  auto controller = WindowsViewController::create(100, 80, EngineProject::fromBaseFolder("data"));
  // Restored before the check, so a failure leaves the later tests in their usual directory.
  std::filesystem::current_path(previous);
  EXPECT_NE(controller, nullptr);
}

TEST(Embedding, MissingAppFailsWithTheMessageOnStandardError) {
  EngineProject project = EngineProject::fromBaseFolder("data");
  project.applicationLibrary = "data\\no_such_app.so";
  ::testing::internal::CaptureStderr();
  const auto controller = WindowsViewController::create(100, 80, project);
  // Ends the capture before the expectations, whose own output is then not swallowed.
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(controller, nullptr);
  EXPECT_EQ(error, "Failed to create view controller.\n");
}

TEST(Embedding, MonitorDpiIsNinetySixWithoutAMonitor) {
  EXPECT_EQ(monitorDpi(nullptr), 96u);
  const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  // The primary monitor's scale depends on the machine, so only the lower bound, 96 for 100 %, can
  // be checked.
  EXPECT_GE(monitorDpi(primary), 96u);
}

}  // namespace
}  // namespace engine
