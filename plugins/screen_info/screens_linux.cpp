#include <SDL.h>

#include <string>

#include "engine/src/system/xft_dpi.h"
#include "plugins/screen_info/screens.h"

namespace plugins {
namespace {

std::optional<Display> describe(int index, double scale) {
  SDL_Rect bounds{};
  SDL_Rect usable{};
  if (SDL_GetDisplayBounds(index, &bounds) != 0)
    return std::nullopt;
  if (SDL_GetDisplayUsableBounds(index, &usable) != 0)
    usable = bounds;
  return Display{std::to_string(index), ScreenRect{bounds.x, bounds.y, bounds.w, bounds.h},
                 ScreenRect{usable.x, usable.y, usable.w, usable.h}, scale};
}

}  // namespace

std::optional<ScreenPoint> cursorScreenPoint() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    return std::nullopt;
  int x = 0;
  int y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return ScreenPoint{x, y};
}

// SDL numbers the primary display 0.
std::optional<Display> primaryDisplay() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    return std::nullopt;
  return describe(0, engine::xftDpiScale());
}

std::vector<Display> allDisplays() {
  std::vector<Display> displays;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    return displays;
  // The engine scales its whole window by one X resource, so every display shares it.
  const double scale = engine::xftDpiScale();
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    if (std::optional<Display> display = describe(i, scale))
      displays.push_back(std::move(*display));
  }
  return displays;
}

std::optional<Display> displayOfWindow(void* platformWindow) {
  const int index = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(platformWindow));
  if (index < 0)
    return std::nullopt;
  return describe(index, engine::xftDpiScale());
}

}  // namespace plugins
