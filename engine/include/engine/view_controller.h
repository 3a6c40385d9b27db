#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine_project.h"

struct SDL_Window;

namespace engine {

class PluginRegistrar;

// The running engine as the host and the plugins see it.
class Engine {
 public:
  virtual ~Engine() = default;
  // Runs `callback` once on the main thread, after the next frame has been presented.
  virtual void setNextFrameCallback(std::function<void()> callback) = 0;
  virtual PluginRegistrar& pluginRegistrar(std::string_view pluginName) = 0;
  // Picks up fonts installed or removed while running.
  virtual void reloadSystemFonts() = 0;
  // True when frames are paced by a timer because the platform offers no real vsync.
  virtual bool vsyncSimulated() const = 0;
};

// The window the engine draws into.
class View {
 public:
  virtual ~View() = default;
  virtual void show() = 0;
  // The SDL window the view is; the operating system's own handle is the app's nativeWindow.
  virtual SDL_Window* sdlWindow() = 0;
  // Runs when the user closes the window; without one, closing ends the message loop.
  virtual void setCloseCallback(std::function<void()> callback) = 0;
};

struct ViewOptions {
  std::string title;
  int width = 0;  // logical pixels
  int height = 0;
  // A PNG the window shows as its icon, relative to the executable's folder; empty or unreadable:
  // the window manager's default.
  std::string iconPath = {};
};

// An engine with its app and one hidden window. Releasing it shuts the app down.
class ViewController {
 public:
  // Loads the app named by the project and opens a hidden window for it. On failure writes
  // "Failed to create view controller." to standard error and returns null.
  static std::unique_ptr<ViewController> create(const EngineProject& project,
                                                const ViewOptions& options);

  virtual ~ViewController() = default;
  virtual Engine& engine() = 0;
  virtual View& view() = 0;
  // Schedules a frame.
  virtual void forceRedraw() = 0;
};

}  // namespace engine
