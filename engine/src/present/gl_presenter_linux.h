#pragma once

// Implements: Presenter on SDL's GL renderer: only the damage uploaded to a texture that keeps
//   the rest, a swap that waits for the display with vsync, the frames' screen times from OML
//   sync control, and the output's vertical blanks.
// Lacks: a partial swap: the whole texture is drawn and swapped every frame.

#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/src/pacing/swap_timing.h"
#include "engine/src/present/presenter_linux.h"
#include "engine/src/system/cairo_handles_linux.h"

namespace engine {

// Presents through SDL's GL renderer: Cairo draws into memory, what changed is uploaded into a
// texture that keeps the rest, and the texture is drawn and swapped every frame. With `vsync` the
// swap waits for the display, which makes it the pacing signal where the GL driver really syncs;
// where GLX also offers OML sync control, each completed swap tells when its frame was shown.
class GlPresenter final : public Presenter {
 public:
  // Null when no GL renderer can be made for the window.
  static std::unique_ptr<GlPresenter> create(SDL_Window* window, bool vsync);

  GlPresenter(SDL_Renderer* renderer, std::unique_ptr<SwapTiming> timing,
              std::function<std::unique_ptr<VblankOutput>()> vblank = nullptr)
      : renderer_(renderer), timing_(std::move(timing)), vblank_(std::move(vblank)) {}
  ~GlPresenter() override;
  GlPresenter(const GlPresenter&) = delete;
  GlPresenter& operator=(const GlPresenter&) = delete;

  cairo_t* beginFrame() override;
  bool holdsLastFrame() const override { return holdsFrame_; }
  void present(const FrameDamage& damage) override;
  void presentAgain() override;
  bool displayTimed() const override { return timing_ != nullptr && timing_->delivering(); }
  void takeFramesShown(std::vector<VlFrameShown>& shown) override;
  std::unique_ptr<VblankOutput> vblankOutput() const override {
    return vblank_ ? vblank_() : nullptr;
  }

 private:
  SDL_Renderer* renderer_;
  std::unique_ptr<SwapTiming> timing_;                     // null without OML sync control
  std::function<std::unique_ptr<VblankOutput>()> vblank_;  // null likewise
  std::vector<VlFrameShown> shown_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool holdsFrame_ = false;  // the memory and the texture hold the frame presented last
  std::vector<SDL_Rect> rects_;
  CairoSurfacePtr target_;
  CairoPtr cairo_;
};

}  // namespace engine
