#include <memory>

#include "engine/engine_project.h"
#include "engine/message_loop.h"
#include "engine/plugin_registrar.h"
#include "engine/view_controller.h"
#include "plugins/screen_info/screen_info_plugin.h"
#include "plugins/window_manager/window_manager_plugin.h"

int main() {
  const engine::EngineProject project = engine::EngineProject::fromBaseFolder("data");
  std::unique_ptr<engine::ViewController> controller = engine::ViewController::create(
      project, engine::ViewOptions{"velisto", 1280, 720, "data/assets/velisto.png"});
  if (controller == nullptr)
    return 1;

  // The screen-information plugin first: the window-management plugin relies on it.
  engine::Engine& engine = controller->engine();
  plugins::registerScreenInfoPlugin(engine.pluginRegistrar(plugins::kScreenInfoPluginName));
  plugins::registerWindowManagerPlugin(engine.pluginRegistrar(plugins::kWindowManagerPluginName));

  // Hidden until there is something to see.
  engine::View& view = controller->view();
  engine.setNextFrameCallback([&view] { view.show(); });
  controller->forceRedraw();
  // Closing the window ends the loop; so does SIGINT.
  while (engine::waitAndDispatchMessage()) {
  }
  controller.reset();
  return 0;
}
