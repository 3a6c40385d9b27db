#pragma once

// The engine as a Windows program embeds it: one child window that draws the app, fed with the
// messages of the top-level window that holds it. Everything here runs on the thread that runs
// the message loop.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/engine_project.h"
#include "engine/view_controller.h"

// The Win32 handle types, declared as <windows.h> declares them so this header needs no more.
struct HWND__;
struct HMONITOR__;

namespace engine {

using NativeWindow = HWND__*;
using NativeMonitor = HMONITOR__*;
// The same types as WPARAM, LPARAM and LRESULT on Win64.
using MessageWParam = std::uintptr_t;
using MessageLParam = std::intptr_t;
using MessageResult = std::intptr_t;

// The window the engine draws into, a child window that fills its parent's client area.
class WindowsView {
 public:
  virtual ~WindowsView() = default;
  virtual NativeWindow nativeWindow() const = 0;
};

// An engine running its app in one view. Destroying it shuts down the view, then the engine.
class WindowsViewController {
 public:
  // Loads the app named by the project (paths relative to the executable's folder) and creates
  // a hidden view of `width` x `height` physical pixels for it. On failure writes
  // "Failed to create view controller." to standard error and returns null.
  static std::unique_ptr<WindowsViewController> create(int width, int height,
                                                       const EngineProject& project);

  virtual ~WindowsViewController() = default;

  // setNextFrameCallback runs its callback on the main thread after the next presented frame;
  // the plugin registrars' platformWindow() is the top-level window that holds the view.
  virtual Engine& engine() = 0;
  virtual WindowsView& view() = 0;

  // Lets the engine see a message of the top-level window first. A value means the engine
  // handled it and the window procedure returns that value; nullopt means carry on.
  virtual std::optional<MessageResult> handleTopLevelWindowMessage(NativeWindow window,
                                                                   unsigned int message,
                                                                   MessageWParam wparam,
                                                                   MessageLParam lparam) = 0;

  // Schedules a frame; the last one is shown again if the app submits nothing new.
  virtual void forceRedraw() = 0;
};

// The monitor's DPI, 96 meaning 100 %; 96 when it can't be read.
unsigned int monitorDpi(NativeMonitor monitor);

// Makes the engine's output (standard output and error, std::cout, std::cerr, std::clog) write
// to the process's current standard streams again, e.g. after the process attached a console.
void resyncOutputStreams();

}  // namespace engine
