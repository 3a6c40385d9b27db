#include "engine/src/present/gl_presenter_linux.h"

namespace engine {

std::unique_ptr<GlPresenter> GlPresenter::create(SDL_Window* window, bool vsync) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  Uint32 flags = SDL_RENDERER_ACCELERATED;
  if (vsync)
    flags |= SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (renderer == nullptr)
    return nullptr;
  return std::make_unique<GlPresenter>(renderer);
}

GlPresenter::~GlPresenter() {
  cairo_.reset();
  target_.reset();
  if (texture_ != nullptr)
    SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
}

cairo_t* GlPresenter::beginFrame() {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0)
    return nullptr;
  if (width != width_ || height != height_ || texture_ == nullptr) {
    if (texture_ != nullptr)
      SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (texture_ == nullptr)
      return nullptr;
    width_ = width;
    height_ = height;
    holdsFrame_ = false;
    target_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_.reset(cairo_create(target_.get()));
  }
  return cairo_.get();
}

void GlPresenter::present(const FrameDamage& damage) {
  if (texture_ == nullptr)
    return;
  cairo_surface_flush(target_.get());
  damageRects(damage, width_, height_, rects_);
  const unsigned char* pixels = cairo_image_surface_get_data(target_.get());
  const int stride = cairo_image_surface_get_stride(target_.get());
  holdsFrame_ = true;
  for (const SDL_Rect& rect : rects_) {
    if (SDL_UpdateTexture(texture_, &rect,
                          pixels + static_cast<std::ptrdiff_t>(rect.y) * stride + rect.x * 4,
                          stride) != 0)
      holdsFrame_ = false;
  }
  // Even with nothing new: the swap is what paces frames when it waits for the display.
  presentAgain();
}

void GlPresenter::presentAgain() {
  if (texture_ == nullptr)
    return;
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
