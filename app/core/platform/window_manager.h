#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "state/future.h"

namespace ui {
class Binding;
}

namespace app::core {

// How the top-level window should look once it is ready to show. Sizes are logical pixels.
struct WindowOptions {
  double width = 0;
  double height = 0;
  bool center = false;
  double minimumWidth = 0;
  double minimumHeight = 0;
  std::uint32_t backgroundColor = 0;  // ARGB
  bool skipTaskbar = false;
  std::string title;
  std::string titleBarStyle = "normal";
  bool windowButtonVisibility = true;
};

// The window-management plugin as the app reaches it: calls over its platform channel.
class WindowManager {
 public:
  static constexpr const char* kChannel = "velisto/window_manager";

  explicit WindowManager(ui::Binding& binding) : binding_(&binding) {}

  state::Future<> ensureInitialized();
  // Completes once the options are applied; `onReady` is then started and not waited for.
  state::Future<> waitUntilReadyToShow(const WindowOptions& options, std::function<void()> onReady);
  // Restores a minimised window, shows it and brings it to the front as the active window.
  state::Future<> show();
  state::Future<> focus();

 private:
  state::Future<> call(const char* method, const std::string& argumentsJson = "null");

  ui::Binding* binding_;
};

}  // namespace app::core
