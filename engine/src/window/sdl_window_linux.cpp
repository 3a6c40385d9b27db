#include "engine/src/window/sdl_window_linux.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <vector>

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

bool SdlWindow::setIcon(const std::string& path) {
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  const bool loaded = cairo_surface_status(png) == CAIRO_STATUS_SUCCESS &&
                      cairo_image_surface_get_format(png) == CAIRO_FORMAT_ARGB32;
  if (!loaded) {
    cairo_surface_destroy(png);
    return false;
  }
  cairo_surface_flush(png);
  const int width = cairo_image_surface_get_width(png);
  const int height = cairo_image_surface_get_height(png);
  const int stride = cairo_image_surface_get_stride(png);
  const unsigned char* data = cairo_image_surface_get_data(png);
  // Cairo keeps colour premultiplied by alpha; window icons are straight ARGB.
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t p = 0;
      std::memcpy(&p, data + y * stride + x * 4, 4);
      const uint32_t a = p >> 24;
      const auto straight = [a](uint32_t c) { return a == 0 ? 0u : (c * 255 + a / 2) / a; };
      pixels[static_cast<std::size_t>(y * width + x)] =
          (a << 24) | (straight((p >> 16) & 0xFF) << 16) | (straight((p >> 8) & 0xFF) << 8) |
          straight(p & 0xFF);
    }
  }
  cairo_surface_destroy(png);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr)
    return false;
  // SDL hands the pixels to the window system here; the surface is not kept.
  SDL_SetWindowIcon(window_.get(), icon);
  SDL_FreeSurface(icon);
  return true;
}

}  // namespace engine
