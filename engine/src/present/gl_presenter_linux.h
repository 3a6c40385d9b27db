#pragma once

#include <SDL.h>

#include <memory>

#include "engine/src/raster/cairo_handles_linux.h"
#include "engine/src/present/presenter_linux.h"

namespace engine {

// Presents through SDL's GL renderer: Cairo draws into memory, the frame is uploaded as a
// texture and swapped. With `vsync` the swap waits for the display, which makes it the pacing
// signal where the GL driver really syncs.
class GlPresenter final : public Presenter {
 public:
  // Null when no GL renderer can be made for the window.
  static std::unique_ptr<GlPresenter> create(SDL_Window* window, bool vsync);

  explicit GlPresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~GlPresenter() override;
  GlPresenter(const GlPresenter&) = delete;
  GlPresenter& operator=(const GlPresenter&) = delete;

  cairo_t* beginFrame() override;
  void present() override;
  void presentAgain() override;

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  CairoSurfacePtr target_;
  CairoPtr cairo_;
};

}  // namespace engine
