#include <SDL.h>

#include <algorithm>

#include "plugins/screen_info/screens.h"
#include "plugins/window_manager/managed_window.h"
#include "plugins/window_manager/window_placement.h"

namespace plugins {
namespace {

class SdlManagedWindow final : public ManagedWindow {
 public:
  explicit SdlManagedWindow(SDL_Window* window) : window_(window) {}

  void applyOptions(const ReadyOptions& options) override {
    if (options.title.has_value())
      SDL_SetWindowTitle(window_, options.title->c_str());
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if ((flags & SDL_WINDOW_FULLSCREEN) != 0)
      SDL_SetWindowFullscreen(window_, 0);
    if ((flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0 &&
        (flags & SDL_WINDOW_SHOWN) != 0)
      SDL_RestoreWindow(window_);

    std::optional<Display> display =
        options.center ? displayUnderCursor() : displayOfWindow(window_);
    if (!display.has_value())
      return;
    const double scale = display->scaleFactor;
    SDL_SetWindowMinimumSize(window_, std::max(physicalLength(options.minimumWidth, scale), 1),
                             std::max(physicalLength(options.minimumHeight, scale), 1));

    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0)
      top = left = bottom = right = 0;
    // SDL sizes and places the client area; the frame around it must fit and is centred too.
    const WindowFit fit =
        fitWindow(display->workArea, scale, options.width, options.height, options.minimumWidth,
                  options.minimumHeight, width, height, left + right, top + bottom);
    SDL_SetWindowSize(window_, fit.width, fit.height);
    if (options.center)
      SDL_SetWindowPosition(window_, fit.origin.x + left, fit.origin.y + top);
  }

  void show() override {
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0)
      SDL_RestoreWindow(window_);
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
  }

  void focus() override { SDL_RaiseWindow(window_); }

  void* platformWindow() const override { return window_; }

 private:
  SDL_Window* window_;
};

}  // namespace

std::unique_ptr<ManagedWindow> makeManagedWindow(void* platformWindow) {
  return std::make_unique<SdlManagedWindow>(static_cast<SDL_Window*>(platformWindow));
}

}  // namespace plugins
