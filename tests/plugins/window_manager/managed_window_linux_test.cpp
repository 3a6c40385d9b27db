#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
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

// A real hidden SDL window on the X display, driven through the plugins' channels.
class SdlWindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr)
      GTEST_SKIP() << "needs an X display (e.g. Xvfb)";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("velisto", 10, 10, 640, 360, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    registrar_ = testing::registerPlugins(window_);
  }

  void TearDown() override {
    registrar_.reset();
    if (window_ != nullptr)
      SDL_DestroyWindow(window_);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Answer call(const char* method, const char* arguments = "null") {
    return registrar_->call("velisto/window_manager", method, arguments);
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<FakePluginRegistrar> registrar_;
};

TEST_F(SdlWindowManagerTest, ReadyToShowSizesCentresLimitsAndNamesTheWindow) {
  const std::optional<Display> display = displayUnderCursor();
  ASSERT_TRUE(display.has_value());

  const Answer answer = call("waitUntilReadyToShow", kReadyArguments);
  ASSERT_EQ(answer.result, "null");

  const double scale = display->scaleFactor;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  EXPECT_EQ(width, physicalLength(1100, scale));
  EXPECT_EQ(height, physicalLength(760, scale));
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  const ScreenPoint expected = centredOrigin(display->workArea, width, height);
  EXPECT_EQ(x, expected.x);
  EXPECT_EQ(y, expected.y);
  int minimumWidth = 0;
  int minimumHeight = 0;
  SDL_GetWindowMinimumSize(window_, &minimumWidth, &minimumHeight);
  EXPECT_EQ(minimumWidth, physicalLength(680, scale));
  EXPECT_EQ(minimumHeight, physicalLength(480, scale));
  EXPECT_STREQ(SDL_GetWindowTitle(window_), "Velisto");
  // Ready to show is not shown.
  EXPECT_EQ(SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN, 0u);
}

TEST_F(SdlWindowManagerTest, MinimumSizeHoldsAgainstASmallerRequest) {
  ASSERT_EQ(call("waitUntilReadyToShow", R"({"width":300,"height":200,"minimumWidth":680,)"
                                         R"("minimumHeight":480})")
                .result,
            "null");
  const double scale = displayOfWindow(window_)->scaleFactor;
  SDL_SetWindowSize(window_, 100, 100);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  EXPECT_EQ(width, physicalLength(680, scale));
  EXPECT_EQ(height, physicalLength(480, scale));
}

TEST_F(SdlWindowManagerTest, AWindowLargerThanTheDisplayIsFittedIntoItsWorkArea) {
  const std::optional<Display> display = displayUnderCursor();
  ASSERT_TRUE(display.has_value());
  const std::string arguments = testing::oversizedReadyArguments(*display);
  ASSERT_EQ(call("waitUntilReadyToShow", arguments.c_str()).result, "null");

  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  EXPECT_EQ(width, display->workArea.width);
  EXPECT_EQ(height, display->workArea.height);
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  EXPECT_EQ(x, display->workArea.x);
  EXPECT_EQ(y, display->workArea.y);
}

TEST_F(SdlWindowManagerTest, BadArgumentsLeaveTheWindowAsItWas) {
  const Answer answer = call("waitUntilReadyToShow", R"({"width":"wide","title":"changed"})");
  EXPECT_EQ(answer.errorCode, "bad-arguments");
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 360);
  EXPECT_STREQ(SDL_GetWindowTitle(window_), "velisto");
}

TEST_F(SdlWindowManagerTest, ShowMakesTheWindowVisible) {
  ASSERT_EQ(call("show").result, "null");
  EXPECT_NE(SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN, 0u);
  EXPECT_EQ(call("focus").result, "null");
}

TEST_F(SdlWindowManagerTest, ScreenInfoDescribesTheXDisplays) {
  const Answer all = registrar_->call("velisto/screen_info", "getAllDisplays");
  ASSERT_TRUE(all.result.has_value());
  const nlohmann::json displays = nlohmann::json::parse(*all.result)["displays"];
  ASSERT_GE(displays.size(), 1u);
  SDL_Rect bounds{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
  EXPECT_EQ(displays[0]["bounds"]["width"], bounds.w);
  EXPECT_EQ(displays[0]["bounds"]["height"], bounds.h);

  const Answer primary = registrar_->call("velisto/screen_info", "getPrimaryDisplay");
  ASSERT_TRUE(primary.result.has_value());
  EXPECT_EQ(nlohmann::json::parse(*primary.result), displays[0]);

  const Answer cursor = registrar_->call("velisto/screen_info", "getCursorScreenPoint");
  ASSERT_TRUE(cursor.result.has_value());
  EXPECT_TRUE(nlohmann::json::parse(*cursor.result).contains("x"));
}

}  // namespace
}  // namespace plugins
