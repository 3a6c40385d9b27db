/*
 * Opens the app in a Windows view: loads the app library, creates the window, a swap chain
 * presenter on it and the engine, then starts the app through the library's entry.
 * WindowsViewController::create drives these steps and returns null, with a line on stderr, when
 * one fails. Beside it stand two functions for the host program: one reads a monitor's DPI, the
 * other reconnects the standard output streams to a console.
 */
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "engine/embedding.h"
#include "engine/src/entry/app_library.h"
#include "engine/src/entry/win32_engine_windows.h"
#include "engine/src/pacing/refresh_rate.h"
#include "engine/src/present/swap_chain_presenter_windows.h"
#include "engine/src/system/executable_folder.h"
#include "engine/src/system/system_libraries_windows.h"
#include "engine/src/window/view_window_windows.h"

namespace engine {
namespace {

// Owns the library, window and engine of one view. engine() and view() dereference pointers that
// open sets, so they need a successful open first; create hands out a controller only after that.
class Win32ViewController final : public WindowsViewController {
 public:
  explicit Win32ViewController(std::unique_ptr<AppLibrary> library)
      : library_(std::move(library)) {}

  // Creates the view and starts the app in it; false when any step fails.
  bool open(int width, int height, const EngineProject& project, const std::string& folder);

  Engine& engine() override { return *engine_; }
  WindowsView& view() override { return *window_; }
  std::optional<MessageResult> handleTopLevelWindowMessage(NativeWindow window,
                                                           unsigned int message,
                                                           MessageWParam wparam,
                                                           MessageLParam lparam) override {
    return engine_->topLevelMessage(window, message, wparam, lparam);
  }
  void forceRedraw() override { engine_->forceRedraw(); }

 private:
  // Destroyed bottom-up: the engine lets the app go before the window and the library go.
  std::unique_ptr<AppLibrary> library_;
  std::unique_ptr<ViewWindow> window_;
  std::unique_ptr<Win32Engine> engine_;
};

bool Win32ViewController::open(int width, int height, const EngineProject& project,
                               const std::string& folder) {
  window_ = ViewWindow::create(width, height);
  if (window_ == nullptr)
    return false;
  // The presenter gets at least one pixel each way: a width of 0 and a height of 600 become 1 x
  // 600.
  std::unique_ptr<SwapChainPresenter> presenter =
      SwapChainPresenter::create(window_->window(), static_cast<UINT>(std::max(1, width)),
                                 static_cast<UINT>(std::max(1, height)));
  if (presenter == nullptr)
    return false;
  Win32EngineOptions options;
  options.assetFolder = resolveAgainst(folder, project.assetFolder);
  options.rate = displayPacingRate(window_->window());
  engine_ = std::make_unique<Win32Engine>(*window_, std::move(presenter), options);
  return engine_->start(library_->entry(), width, height);
}

// Reopens `stream` on the console when the process has one but the stream writes nowhere.
void reopenOnConsole(FILE* stream, DWORD standardHandle) {
  const HANDLE handle = GetStdHandle(standardHandle);
  // _fileno is negative for a stream with no output behind it, so a stream already redirected to a
  // file or pipe keeps its target.
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || _fileno(stream) >= 0)
    return;
  FILE* reopened = nullptr;
  freopen_s(&reopened, "CONOUT$", "w", stream);
}

}  // namespace

std::unique_ptr<WindowsViewController> WindowsViewController::create(int width, int height,
                                                                     const EngineProject& project) {
  const std::string folder = executableFolder();
  std::unique_ptr<AppLibrary> library =
      AppLibrary::open(resolveAgainst(folder, project.applicationLibrary), project.entryPointName);
  if (library != nullptr) {
    // When open fails halfway, the controller leaves scope here and takes down what it had built,
    // the library included.
    auto controller = std::make_unique<Win32ViewController>(std::move(library));
    if (controller->open(width, height, project, folder))
      return controller;
  }
  std::fputs("Failed to create view controller.\n", stderr);
  std::fflush(stderr);
  return nullptr;
}

unsigned int monitorDpi(NativeMonitor monitor) {
  UINT dpiX = 0;
  UINT dpiY = 0;
  // 96 is the Windows DPI at 100% scaling; it stands in for a null monitor, a failed call or a
  // zero result.
  if (monitor == nullptr ||
      FAILED(systemLibraries().getDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) ||
      dpiX == 0)
    return 96;
  return dpiX;
}

// The order matters: the C streams get their console first, then the C++ streams that write
// through them have their error state cleared, since a stream in a failed state ignores later
// writes.
void resyncOutputStreams() {
  reopenOnConsole(stdout, STD_OUTPUT_HANDLE);
  reopenOnConsole(stderr, STD_ERROR_HANDLE);
  std::ios::sync_with_stdio(true);
  // Writes made while there was nowhere to write may have failed the streams for good.
  for (std::ostream* stream : {&std::cout, &std::cerr, &std::clog})
    stream->clear();
  for (std::wostream* stream : {&std::wcout, &std::wcerr, &std::wclog})
    stream->clear();
}

}  // namespace engine
