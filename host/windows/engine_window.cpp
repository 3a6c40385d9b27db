#include "host/windows/engine_window.h"

#include "engine/plugin_registrar.h"
#include "engine/view_controller.h"
#include "plugins/screen_info/screen_info_plugin.h"
#include "plugins/window_manager/window_manager_plugin.h"

namespace host {

EngineWindow::EngineWindow(const engine::EngineProject& project) : project_(project) {}

EngineWindow::~EngineWindow() {
  viewController_.reset();
  // The project goes with the members; the base destructor runs last.
}

bool EngineWindow::AfterOpen() {
  if (!Win32Window::AfterOpen())
    return false;
  const RECT bounds = ClientBounds();
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  viewController_ = engine::WindowsViewController::create(width, height, project_);
  if (viewController_ == nullptr)
    return false;
  RegisterEnginePlugins(viewController_->engine());
  EmbedContent(viewController_->view().nativeWindow());
  viewController_->engine().setNextFrameCallback([this] { Reveal(); });
  viewController_->forceRedraw();
  return true;
}

void EngineWindow::RegisterEnginePlugins(engine::Engine& engine) {
  plugins::registerScreenInfoPlugin(engine.pluginRegistrar(plugins::kScreenInfoPluginName));
  plugins::registerWindowManagerPlugin(engine.pluginRegistrar(plugins::kWindowManagerPluginName));
}

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (viewController_ != nullptr) {
    const std::optional<engine::MessageResult> handled =
        viewController_->handleTopLevelWindowMessage(window, message, wparam, lparam);
    if (handled.has_value())
      return *handled;
  }
  if (message == WM_FONTCHANGE && viewController_ != nullptr)
    viewController_->engine().reloadSystemFonts();
  return Win32Window::HandleMessage(window, message, wparam, lparam);
}

void EngineWindow::BeforeTeardown() {
  if (viewController_ != nullptr) {
    std::unique_ptr<engine::WindowsViewController> released = std::move(viewController_);
    released.reset();
  }
  Win32Window::BeforeTeardown();
}

}  // namespace host
