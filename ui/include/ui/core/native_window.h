#pragma once

#include <cstdint>

namespace ui {

// The operating system's handle of the window the engine shows, for queries about the monitor
// that shows it: an HWND on Windows, an X11 Window id on Linux; 0 when there is none (headless,
// or an engine without a window).
struct NativeWindow {
  std::uint64_t handle = 0;

  explicit operator bool() const { return handle != 0; }
  bool operator==(const NativeWindow&) const = default;
};

}  // namespace ui
