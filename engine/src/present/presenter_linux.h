#pragma once

// Implements: the Linux presenters' common contract; damageRects for those that put rectangles.
// Lacks: a presenter of its own: see gl_presenter_linux.h, shm_presenter_linux.h and
//   surface_presenter_linux.h.

#include <SDL.h>
#include <cairo.h>

#include <memory>
#include <vector>

#include "engine/app_abi.h"
#include "engine/src/frame/frame_damage.h"
#include "engine/src/pacing/vblank_watch.h"

namespace engine {

// Puts frames on the window.
class Presenter {
 public:
  virtual ~Presenter() = default;
  // A Cairo context on the next frame's pixels, in device pixels with the identity transform.
  // Null when the window has nothing to draw on.
  virtual cairo_t* beginFrame() = 0;
  // After beginFrame: whether those pixels still hold the last presented frame, so painting
  // what changed is enough; else the frame is painted in full.
  virtual bool holdsLastFrame() const = 0;
  // Shows what was drawn since beginFrame; with damage that is not full, only its rectangles
  // changed.
  virtual void present(const FrameDamage& damage) = 0;
  // Shows the last frame again, e.g. when the window was uncovered.
  virtual void presentAgain() = 0;
  // Whether the display now tells when each frame reached the screen.
  virtual bool displayTimed() const { return false; }
  // Appends the frames the display timed onto the screen since the last call, oldest first.
  virtual void takeFramesShown(std::vector<VlFrameShown>& shown) { (void)shown; }
  // The window's output's vertical blanks, waited on apart from the frames; null where the GL
  // can't wait for them.
  virtual std::unique_ptr<VblankOutput> vblankOutput() const { return nullptr; }
};

// Fills `rects` with the pixels `damage` changed on a `width` x `height` target: the whole
// target when the damage is full, else its rectangles clipped to the target, empty ones dropped.
void damageRects(const FrameDamage& damage, int width, int height, std::vector<SDL_Rect>& rects);

}  // namespace engine
