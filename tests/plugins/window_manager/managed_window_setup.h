#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "plugins/screen_info/screen_info_plugin.h"
#include "plugins/screen_info/screens.h"
#include "plugins/window_manager/window_manager_plugin.h"
#include "tests/plugins/fake_plugin_registrar.h"

namespace plugins::testing {

// The screen-info and window-manager plugins on `window`, as the host registers them.
inline std::unique_ptr<FakePluginRegistrar> registerPlugins(void* window) {
  auto registrar = std::make_unique<FakePluginRegistrar>(window);
  registerScreenInfoPlugin(*registrar);
  registerWindowManagerPlugin(*registrar);
  return registrar;
}

// What the product asks for when its window is first shown.
inline constexpr const char* kReadyArguments =
    R"({"width":1100,"height":760,"center":true,"minimumWidth":680,"minimumHeight":480,)"
    R"("backgroundColor":0,"skipTaskbar":false,"title":"Velisto","titleBarStyle":"normal",)"
    R"("windowButtonVisibility":true})";

// A centred window twice the size of `display`'s work area in each direction, whatever its scale.
inline std::string oversizedReadyArguments(const Display& display) {
  return nlohmann::json{{"width", 2 * display.workArea.width / display.scaleFactor},
                        {"height", 2 * display.workArea.height / display.scaleFactor},
                        {"center", true},
                        {"minimumWidth", 200},
                        {"minimumHeight", 150}}
      .dump();
}

}  // namespace plugins::testing
