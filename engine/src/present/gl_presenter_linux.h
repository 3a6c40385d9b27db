#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/src/present/presenter_linux.h"
#include "engine/src/raster/cairo_handles_linux.h"

namespace engine {

// Presents through SDL's GL renderer: Cairo draws into memory, what changed is uploaded into a
// texture that keeps the rest, and the texture is drawn and swapped every frame. With `vsync` the
// swap waits for the display, which makes it the pacing signal where the GL driver really syncs.
class GlPresenter final : public Presenter {
 public:
  // Null when no GL renderer can be made for the window.
  static std::unique_ptr<GlPresenter> create(SDL_Window* window, bool vsync);

  explicit GlPresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~GlPresenter() override;
  GlPresenter(const GlPresenter&) = delete;
  GlPresenter& operator=(const GlPresenter&) = delete;

  cairo_t* beginFrame() override;
  bool holdsLastFrame() const override { return holdsFrame_; }
  void present(const FrameDamage& damage) override;
  void presentAgain() override;

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool holdsFrame_ = false;  // the memory and the texture hold the frame presented last
  std::vector<SDL_Rect> rects_;
  CairoSurfacePtr target_;
  CairoPtr cairo_;
};

}  // namespace engine
