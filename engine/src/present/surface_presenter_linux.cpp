#include "engine/src/present/surface_presenter_linux.h"

namespace engine {

cairo_t* SurfacePresenter::beginFrame() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr)
    return nullptr;
  // A resized window gets a new surface, which may reuse the old one's addresses.
  if (surface != surface_ || surface->pixels != pixels_ || surface->w != width_ ||
      surface->h != height_ || cairo_ == nullptr) {
    surface_ = surface;
    holdsFrame_ = false;
    pixels_ = surface->pixels;
    width_ = surface->w;
    height_ = surface->h;
    // Cairo's RGB24 is SDL's XRGB8888 word for word.
    const uint32_t format = surface->format->format;
    direct_ = (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) &&
              !SDL_MUSTLOCK(surface) && surface->pitch % 4 == 0;
    if (direct_) {
      target_.reset(cairo_image_surface_create_for_data(
          static_cast<unsigned char*>(surface->pixels), CAIRO_FORMAT_RGB24, surface->w, surface->h,
          surface->pitch));
    } else {
      target_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, surface->w, surface->h));
    }
    cairo_.reset(cairo_create(target_.get()));
  }
  return cairo_.get();
}

void SurfacePresenter::present(const FrameDamage& damage) {
  if (surface_ == nullptr)
    return;
  cairo_surface_flush(target_.get());
  damageRects(damage, width_, height_, rects_);
  if (rects_.empty())
    return;
  if (!direct_) {
    if (SDL_LockSurface(surface_) != 0) {
      holdsFrame_ = false;
      return;
    }
    const unsigned char* source = cairo_image_surface_get_data(target_.get());
    const int sourceStride = cairo_image_surface_get_stride(target_.get());
    const int bytes = surface_->format->BytesPerPixel;
    auto* destination = static_cast<unsigned char*>(surface_->pixels);
    for (const SDL_Rect& rect : rects_) {
      SDL_ConvertPixels(
          rect.w, rect.h, SDL_PIXELFORMAT_RGB888,
          source + static_cast<std::ptrdiff_t>(rect.y) * sourceStride + rect.x * 4, sourceStride,
          surface_->format->format,
          destination + static_cast<std::ptrdiff_t>(rect.y) * surface_->pitch + rect.x * bytes,
          surface_->pitch);
    }
    SDL_UnlockSurface(surface_);
  }
  SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
  holdsFrame_ = true;
}

void SurfacePresenter::presentAgain() {
  SDL_Surface* surface = surface_ == nullptr ? nullptr : SDL_GetWindowSurface(window_);
  // Exposed before the first frame made a surface: nothing to show again yet.
  if (surface != nullptr && surface == surface_ && surface->w == width_ && surface->h == height_)
    SDL_UpdateWindowSurface(window_);
}

}  // namespace engine
