#pragma once

#include <string>

#include "plugins/screen_info/screens.h"

namespace engine {
class PluginRegistrar;
}

namespace plugins {

inline constexpr const char* kScreenInfoPluginName = "ScreenInfoPlugin";
inline constexpr const char* kScreenInfoChannel = "velisto/screen_info";

// Answers "getCursorScreenPoint", "getPrimaryDisplay" and "getAllDisplays" on the channel.
void registerScreenInfoPlugin(engine::PluginRegistrar& registrar);

// {"id", "bounds": {"x", "y", "width", "height"}, "workArea": {...}, "scaleFactor"}.
std::string displayJson(const Display& display);

}  // namespace plugins
