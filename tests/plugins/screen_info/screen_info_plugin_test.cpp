#include "plugins/screen_info/screen_info_plugin.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/plugins/fake_plugin_registrar.h"

namespace plugins {
namespace {

using testing::Answer;
using testing::FakePluginRegistrar;

TEST(ScreenInfoPlugin, DescribesADisplayInTheChannelsShape) {
  const Display display{"DISPLAY2", {1920, -120, 2560, 1440}, {1920, -120, 2560, 1400}, 1.5};
  EXPECT_EQ(nlohmann::json::parse(displayJson(display)), nlohmann::json::parse(R"({
      "id": "DISPLAY2",
      "bounds": {"x": 1920, "y": -120, "width": 2560, "height": 1440},
      "workArea": {"x": 1920, "y": -120, "width": 2560, "height": 1400},
      "scaleFactor": 1.5})"));
}

TEST(ScreenInfoPlugin, FindsTheDisplayUnderAPointElseTheFirst) {
  const std::vector<Display> displays = {
      {"primary", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 1.0},
      {"left", {-1280, 0, 1280, 1024}, {-1280, 0, 1280, 1024}, 1.25},
  };
  struct Case {
    ScreenPoint point;
    const char* id;
  };
  const Case cases[] = {
      {{0, 0}, "primary"},  {{1919, 1079}, "primary"}, {{-1, 500}, "left"},
      {{-1280, 0}, "left"}, {{1920, 0}, "primary"},    {{-2000, -2000}, "primary"},
  };
  for (const Case& c : cases) {
    const std::optional<Display> found = displayAt(displays, c.point);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->id, c.id) << c.point.x << "," << c.point.y;
  }
  EXPECT_FALSE(displayAt({}, ScreenPoint{0, 0}).has_value());
}

TEST(ScreenInfoPlugin, UnknownMethodIsUnimplemented) {
  FakePluginRegistrar registrar;
  registerScreenInfoPlugin(registrar);
  ASSERT_TRUE(registrar.hasHandler("velisto/screen_info"));
  EXPECT_EQ(registrar.call("velisto/screen_info", "getDisplayUnderWindow").errorCode,
            "unimplemented");
}

}  // namespace
}  // namespace plugins
