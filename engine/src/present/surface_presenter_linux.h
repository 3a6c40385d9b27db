#pragma once

// Implements: Presenter on SDL's window surface: Cairo draws into its pixels where their layout
//   is Cairo's (else into memory copied over), and only the damage is updated on the window.
// Lacks: vsync (frames are paced by a timer), the display's frame times and vertical blanks.

#include <SDL.h>

#include <vector>

#include "engine/src/present/presenter_linux.h"
#include "engine/src/system/cairo_handles_linux.h"

namespace engine {

// Presents through SDL's window surface, a shared-memory X image: no GL at all. Cairo draws
// straight into the surface's pixels when their layout matches Cairo's.
class SurfacePresenter final : public Presenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

  cairo_t* beginFrame() override;
  bool holdsLastFrame() const override { return holdsFrame_; }
  void present(const FrameDamage& damage) override;
  void presentAgain() override;

 private:
  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;  // owned by SDL; replaced when the window is resized
  void* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool direct_ = false;      // Cairo draws into the surface itself
  bool holdsFrame_ = false;  // the target holds the frame presented last
  std::vector<SDL_Rect> rects_;
  CairoSurfacePtr target_;
  CairoPtr cairo_;
};

}  // namespace engine
