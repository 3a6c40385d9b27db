#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "plugins/screen_info/screen_info_plugin.h"
#include "plugins/screen_info/screens.h"
#include "plugins/window_manager/window_manager_plugin.h"
#include "plugins/window_manager/window_placement.h"
#include "tests/plugins/fake_plugin_registrar.h"
#include "tests/plugins/window_manager/managed_window_setup.h"

namespace plugins {
namespace {

using testing::Answer;
using testing::FakePluginRegistrar;
using testing::kReadyArguments;

constexpr const wchar_t* kClassName = L"VELISTO_PLUGIN_TEST_WINDOW";

SIZE ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return SIZE{client.right, client.bottom};
}

// A plain hidden top-level window, driven through the plugins' channels as the host's would be.
class Win32WindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, kClassName, L"velisto", WS_OVERLAPPEDWINDOW, 10, 10, 640, 360,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    registrar_ = testing::registerPlugins(window_);
  }

  void TearDown() override {
    registrar_.reset();
    if (window_ != nullptr)
      DestroyWindow(window_);
    UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
  }

  Answer call(const char* method, const char* arguments = "null") {
    return registrar_->call("velisto/window_manager", method, arguments);
  }

  HWND window_ = nullptr;
  std::unique_ptr<FakePluginRegistrar> registrar_;
};

TEST_F(Win32WindowManagerTest, ReadyToShowSizesCentresAndNamesTheWindow) {
  ASSERT_EQ(call("waitUntilReadyToShow", kReadyArguments).result, "null");

  const std::optional<Display> display = displayOfWindow(window_);
  ASSERT_TRUE(display.has_value());
  const double scale = display->scaleFactor;
  const SIZE client = ClientSize(window_);
  EXPECT_EQ(client.cx, physicalLength(1100, scale));
  EXPECT_EQ(client.cy, physicalLength(760, scale));

  RECT outer{};
  GetWindowRect(window_, &outer);
  const ScreenPoint centred =
      centredOrigin(display->workArea, outer.right - outer.left, outer.bottom - outer.top);
  EXPECT_EQ(outer.left, centred.x);
  EXPECT_EQ(outer.top, centred.y);

  wchar_t title[32] = {};
  GetWindowTextW(window_, title, 32);
  EXPECT_EQ(std::wstring(title), L"Velisto");
  EXPECT_FALSE(IsWindowVisible(window_)) << "ready to show is not shown";
  EXPECT_FALSE(IsZoomed(window_));
}

TEST_F(Win32WindowManagerTest, MinimumSizeIsEnforcedThroughTheWindowsMessages) {
  ASSERT_EQ(call("waitUntilReadyToShow", kReadyArguments).result, "null");
  const double scale = displayOfWindow(window_)->scaleFactor;
  RECT outer{};
  GetWindowRect(window_, &outer);
  const SIZE client = ClientSize(window_);
  const LONG frameWidth = (outer.right - outer.left) - client.cx;
  const LONG frameHeight = (outer.bottom - outer.top) - client.cy;

  MINMAXINFO info{};
  SendMessageW(window_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, physicalLength(680, scale) + frameWidth);
  EXPECT_EQ(info.ptMinTrackSize.y, physicalLength(480, scale) + frameHeight);
}

TEST_F(Win32WindowManagerTest, ASmallerRequestIsRaisedToTheMinimum) {
  ASSERT_EQ(call("waitUntilReadyToShow",
                 R"({"width":300,"height":200,"minimumWidth":680,"minimumHeight":480})")
                .result,
            "null");
  const double scale = displayOfWindow(window_)->scaleFactor;
  const SIZE client = ClientSize(window_);
  EXPECT_EQ(client.cx, physicalLength(680, scale));
  EXPECT_EQ(client.cy, physicalLength(480, scale));
}

TEST_F(Win32WindowManagerTest, AWindowLargerThanTheMonitorIsFittedIntoItsWorkArea) {
  const std::optional<Display> display = displayUnderCursor();
  ASSERT_TRUE(display.has_value());
  const std::string arguments = testing::oversizedReadyArguments(*display);
  ASSERT_EQ(call("waitUntilReadyToShow", arguments.c_str()).result, "null");

  const std::optional<Display> landed = displayOfWindow(window_);
  ASSERT_TRUE(landed.has_value());
  RECT outer{};
  GetWindowRect(window_, &outer);
  EXPECT_EQ(outer.left, landed->workArea.x);
  EXPECT_EQ(outer.top, landed->workArea.y);
  EXPECT_EQ(outer.right - outer.left, landed->workArea.width);
  EXPECT_EQ(outer.bottom - outer.top, landed->workArea.height);
  EXPECT_FALSE(IsZoomed(window_));
}

TEST_F(Win32WindowManagerTest, BadArgumentsLeaveTheWindowAsItWas) {
  const SIZE before = ClientSize(window_);
  EXPECT_EQ(call("waitUntilReadyToShow", R"({"width":"wide","title":"changed"})").errorCode,
            "bad-arguments");
  const SIZE after = ClientSize(window_);
  EXPECT_EQ(after.cx, before.cx);
  EXPECT_EQ(after.cy, before.cy);
  wchar_t title[32] = {};
  GetWindowTextW(window_, title, 32);
  EXPECT_EQ(std::wstring(title), L"velisto");
}

TEST_F(Win32WindowManagerTest, ShowRestoresAndShowsTheWindow) {
  ShowWindow(window_, SW_SHOWMINIMIZED);
  ASSERT_TRUE(IsIconic(window_));
  ASSERT_EQ(call("show").result, "null");
  EXPECT_TRUE(IsWindowVisible(window_));
  EXPECT_FALSE(IsIconic(window_));
  EXPECT_EQ(call("focus").result, "null");
}

TEST_F(Win32WindowManagerTest, TheWindowGetsItsOwnProcedureBackWhenThePluginGoes) {
  const LONG_PTR original = GetWindowLongPtrW(window_, GWLP_WNDPROC);
  ASSERT_EQ(call("waitUntilReadyToShow", kReadyArguments).result, "null");
  EXPECT_NE(GetWindowLongPtrW(window_, GWLP_WNDPROC), original);
  registrar_.reset();
  EXPECT_EQ(GetWindowLongPtrW(window_, GWLP_WNDPROC), original);
  MINMAXINFO info{};
  SendMessageW(window_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_LT(info.ptMinTrackSize.x, 680);
}

TEST_F(Win32WindowManagerTest, ScreenInfoDescribesTheMonitors) {
  const Answer all = registrar_->call("velisto/screen_info", "getAllDisplays");
  ASSERT_TRUE(all.result.has_value());
  const nlohmann::json displays = nlohmann::json::parse(*all.result)["displays"];
  ASSERT_GE(displays.size(), 1u);
  EXPECT_EQ(displays[0]["bounds"]["width"], GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(displays[0]["bounds"]["height"], GetSystemMetrics(SM_CYSCREEN));
  EXPECT_GT(displays[0]["scaleFactor"].get<double>(), 0.0);

  const Answer primary = registrar_->call("velisto/screen_info", "getPrimaryDisplay");
  ASSERT_TRUE(primary.result.has_value());
  EXPECT_EQ(nlohmann::json::parse(*primary.result), displays[0]);

  POINT cursor{};
  GetCursorPos(&cursor);
  const Answer point = registrar_->call("velisto/screen_info", "getCursorScreenPoint");
  ASSERT_TRUE(point.result.has_value());
  EXPECT_EQ(nlohmann::json::parse(*point.result),
            (nlohmann::json{{"x", cursor.x}, {"y", cursor.y}}));
}

}  // namespace
}  // namespace plugins
