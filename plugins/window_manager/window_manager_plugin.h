#pragma once

namespace engine {
class PluginRegistrar;
}

namespace plugins {

inline constexpr const char* kWindowManagerPluginName = "WindowManagerPlugin";
inline constexpr const char* kWindowManagerChannel = "velisto/window_manager";

// Answers "ensureInitialized", "waitUntilReadyToShow", "show" and "focus" on the channel, for
// the window the registrar names.
void registerWindowManagerPlugin(engine::PluginRegistrar& registrar);

}  // namespace plugins
