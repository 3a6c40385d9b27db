#pragma once

#include <memory>

#include "plugins/window_manager/ready_options.h"

namespace plugins {

// The top-level window as the window-management plugin drives it, one per platform.
class ManagedWindow {
 public:
  virtual ~ManagedWindow() = default;
  // Title, size on the display the window ends on, centring, minimum size; leaves the window
  // neither maximised nor full screen, and hidden if it was hidden.
  virtual void applyOptions(const ReadyOptions& options) = 0;
  // Restores it if minimised, shows it, brings it to the front and activates it.
  virtual void show() = 0;
  virtual void focus() = 0;
  virtual void* platformWindow() const = 0;
};

// For a platform window (an HWND on Windows, an SDL_Window* on Linux), not null.
std::unique_ptr<ManagedWindow> makeManagedWindow(void* platformWindow);

}  // namespace plugins
