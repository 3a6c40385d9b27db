#include "plugins/screen_info/screen_info_plugin.h"

#include <nlohmann/json.hpp>

#include "engine/plugin_registrar.h"

namespace plugins {
namespace {

nlohmann::json rectJson(const ScreenRect& rect) {
  return {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
}

nlohmann::json toJson(const Display& display) {
  return {{"id", display.id},
          {"bounds", rectJson(display.bounds)},
          {"workArea", rectJson(display.workArea)},
          {"scaleFactor", display.scaleFactor}};
}

void handle(std::string_view method, std::unique_ptr<engine::MethodResult> result) {
  if (method == "getCursorScreenPoint") {
    const std::optional<ScreenPoint> point = cursorScreenPoint();
    if (!point.has_value()) {
      result->error("unavailable", "The mouse pointer's position can't be read.");
      return;
    }
    result->success(nlohmann::json{{"x", point->x}, {"y", point->y}}.dump());
    return;
  }
  if (method == "getPrimaryDisplay") {
    const std::optional<Display> display = primaryDisplay();
    if (!display.has_value()) {
      result->error("unavailable", "There is no display.");
      return;
    }
    result->success(toJson(*display).dump());
    return;
  }
  if (method == "getAllDisplays") {
    nlohmann::json displays = nlohmann::json::array();
    for (const Display& display : allDisplays())
      displays.push_back(toJson(display));
    result->success(nlohmann::json{{"displays", displays}}.dump());
    return;
  }
  result->error("unimplemented", "Unknown method.");
}

}  // namespace

std::string displayJson(const Display& display) {
  return toJson(display).dump();
}

void registerScreenInfoPlugin(engine::PluginRegistrar& registrar) {
  registrar.setMethodHandler(
      kScreenInfoChannel,
      [](std::string_view method, std::string_view /*arguments*/,
         std::unique_ptr<engine::MethodResult> result) { handle(method, std::move(result)); });
}

}  // namespace plugins
