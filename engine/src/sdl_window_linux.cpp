#include "engine/src/sdl_window_linux.h"

#include "engine/app_abi.h"
#include "engine/message_loop.h"

namespace engine {

SdlWindow::SdlWindow(const std::string& title, int width, int height)
    : window_(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE)),
      arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)),
      cursor_(VL_CURSOR_ARROW) {}

void SdlWindow::show() {
  SDL_ShowWindow(window_.get());
  SDL_RaiseWindow(window_.get());
}

void SdlWindow::setCloseCallback(std::function<void()> callback) {
  closeCallback_ = std::move(callback);
}

void SdlWindow::closeRequested() {
  if (closeCallback_)
    closeCallback_();
  else
    postQuitMessage();
}

void SdlWindow::setCursor(uint32_t cursor) {
  if (cursor == cursor_)
    return;
  cursor_ = cursor;
  SDL_Cursor* shape = cursor == VL_CURSOR_HAND ? hand_.get() : arrow_.get();
  if (shape != nullptr)
    SDL_SetCursor(shape);
}

}  // namespace engine
