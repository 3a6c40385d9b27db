#pragma once

#include <memory>

#include "engine/embedding.h"
#include "engine/engine_project.h"
#include "host/windows/win32_window.h"

namespace engine {
class Engine;
}

namespace host {

// The top-level window that hosts the UI engine: its view fills the client area, it sees every
// window message first, and the window shows itself once the engine presented a frame.
class EngineWindow : public Win32Window {
 public:
  explicit EngineWindow(const engine::EngineProject& project);
  ~EngineWindow() override;

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

  // The screen-information plugin first: the window-management plugin relies on it.
  static void RegisterEnginePlugins(engine::Engine& engine);

 protected:
  bool AfterOpen() override;
  void BeforeTeardown() override;

 private:
  engine::EngineProject project_;
  std::unique_ptr<engine::WindowsViewController> viewController_;
};

}  // namespace host
