#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/view_controller.h"

namespace engine {

// The engine's top-level SDL window, created hidden, with the app's cursors.
class SdlWindow final : public View {
 public:
  // `width` and `height` in device pixels; invalid() when SDL can't make the window.
  SdlWindow(const std::string& title, int width, int height);

  bool valid() const { return window_ != nullptr; }
  SDL_Window* window() const { return window_.get(); }
  uint32_t id() const { return SDL_GetWindowID(window_.get()); }

  void show() override;
  SDL_Window* sdlWindow() override { return window_.get(); }
  void setCloseCallback(std::function<void()> callback) override;
  // The user asked to close the window: the host's callback, or the end of the message loop.
  void closeRequested();

  void setCursor(uint32_t cursor);  // VlCursor
  // Shows the PNG at `path` as the window's icon; false (and no icon) when it can't be read.
  bool setIcon(const std::string& path);

 private:
  struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  struct CursorDeleter {
    void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
  };

  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Cursor, CursorDeleter> arrow_;
  std::unique_ptr<SDL_Cursor, CursorDeleter> hand_;
  uint32_t cursor_;
  std::function<void()> closeCallback_;
};

}  // namespace engine
