#include "plugins/window_manager/window_manager_plugin.h"

#include <memory>
#include <string>

#include "engine/plugin_registrar.h"
#include "plugins/window_manager/managed_window.h"
#include "plugins/window_manager/ready_options.h"

namespace plugins {
namespace {

// The window is looked up at each call: the registrar may name it only once the engine's view
// sits inside it.
class WindowManagerHandler {
 public:
  explicit WindowManagerHandler(engine::PluginRegistrar& registrar) : registrar_(registrar) {}

  void handle(std::string_view method, std::string_view arguments, engine::MethodResult& result) {
    if (method == "ensureInitialized") {
      result.success("null");
      return;
    }
    if (method != "waitUntilReadyToShow" && method != "show" && method != "focus") {
      result.error("unimplemented", "Unknown method.");
      return;
    }
    ManagedWindow* managed = window();
    if (managed == nullptr) {
      result.error("no-window", "There is no window to manage.");
      return;
    }
    if (method == "waitUntilReadyToShow") {
      std::string error;
      const std::optional<ReadyOptions> options = parseReadyOptions(arguments, error);
      if (!options.has_value()) {
        result.error("bad-arguments", error);
        return;
      }
      managed->applyOptions(*options);
    } else if (method == "show") {
      managed->show();
    } else {
      managed->focus();
    }
    result.success("null");
  }

 private:
  ManagedWindow* window() {
    void* native = registrar_.platformWindow();
    if (native == nullptr)
      return nullptr;
    if (window_ == nullptr || window_->platformWindow() != native) {
      window_.reset();
      window_ = makeManagedWindow(native);
    }
    return window_.get();
  }

  engine::PluginRegistrar& registrar_;
  std::unique_ptr<ManagedWindow> window_;
};

}  // namespace

void registerWindowManagerPlugin(engine::PluginRegistrar& registrar) {
  auto handler = std::make_shared<WindowManagerHandler>(registrar);
  registrar.setMethodHandler(kWindowManagerChannel,
                             [handler](std::string_view method, std::string_view arguments,
                                       std::unique_ptr<engine::MethodResult> result) {
                               handler->handle(method, arguments, *result);
                             });
}

}  // namespace plugins
