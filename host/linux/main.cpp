#include <memory>

#include "engine/engine_project.h"
#include "engine/message_loop.h"
#include "engine/view_controller.h"

int main() {
  const engine::EngineProject project = engine::EngineProject::fromBaseFolder("data");
  std::unique_ptr<engine::ViewController> controller =
      engine::ViewController::create(project, engine::ViewOptions{"velisto", 1280, 720});
  if (controller == nullptr)
    return 1;
  // Hidden until there is something to see.
  engine::View& view = controller->view();
  controller->engine().setNextFrameCallback([&view] { view.show(); });
  controller->forceRedraw();
  // Closing the window ends the loop; so does SIGINT.
  while (engine::waitAndDispatchMessage()) {
  }
  controller.reset();
  return 0;
}
