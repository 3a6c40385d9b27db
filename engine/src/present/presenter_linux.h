#pragma once

#include <cairo.h>

namespace engine {

// Puts frames on the window.
class Presenter {
 public:
  virtual ~Presenter() = default;
  // A Cairo context on the next frame's pixels, in device pixels with the identity transform;
  // its content is undefined, every frame paints all of it. Null when the window has nothing
  // to draw on.
  virtual cairo_t* beginFrame() = 0;
  // Shows what was drawn since beginFrame.
  virtual void present() = 0;
  // Shows the last frame again, e.g. when the window was uncovered.
  virtual void presentAgain() = 0;
};

}  // namespace engine
