#pragma once

// Implements: Presenter on two MIT-SHM images put onto the window without waiting for the server:
//   only the damage is put, what the frame before changed is carried over, and the last frame is
//   put again when the window is uncovered.
// Lacks: vsync (frames are paced by a timer), the display's frame times and vertical blanks.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/src/present/presenter_linux.h"
#include "engine/src/system/cairo_handles_linux.h"

namespace engine {

// Pixels the X server reads straight from shared memory: XRGB words, Cairo's RGB24.
class ShmImage {
 public:
  virtual ~ShmImage() = default;
  virtual unsigned char* pixels() = 0;
  virtual int stride() const = 0;
};

// The X side of a shared-memory present: images of the window's size and puts of some of their
// rectangles onto the window. A put returns at once; the server says when it has read the image.
class ShmDisplay {
 public:
  virtual ~ShmDisplay() = default;
  // Null when the server refuses the memory.
  virtual std::unique_ptr<ShmImage> createImage(int width, int height) = 0;
  virtual void put(ShmImage& image, std::span<const SDL_Rect> rects) = 0;
  // Returns once the server has finished reading `image` for every put so far: at once when it
  // already has.
  virtual void waitIdle(ShmImage& image) = 0;
};

// Presents through two shared images of the window's size, put onto the window with MIT-SHM
// without waiting for the server: each frame is drawn into the image the server is not reading,
// and what the frame before changed is carried over from the other one, except where this frame
// paints anyway (the rasteriser clears its damage first). Nothing blocks unless the server is
// still reading the older image a whole frame later.
class ShmPresenter final : public Presenter {
 public:
  struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
  };

  // On `window`'s display through a connection of the presenter's own, so the server's answers
  // never mix with SDL's events; null where the server can't share memory with this process
  // (another machine, no MIT-SHM) or its pixels are not Cairo's.
  static std::unique_ptr<ShmPresenter> create(SDL_Window* window);

  // `windowSize` tells the window's size in device pixels now.
  ShmPresenter(std::unique_ptr<ShmDisplay> display, std::function<Size()> windowSize);
  ~ShmPresenter() override;

  cairo_t* beginFrame() override;
  bool holdsLastFrame() const override { return holdsFrame_; }
  void present(const FrameDamage& damage) override;
  void presentAgain() override;

 private:
  struct Buffer {
    std::unique_ptr<ShmImage> image;
    CairoSurfacePtr surface;
    CairoPtr cairo;
    uint64_t frame = 0;  // the frame its pixels show, counted from 1; 0 for none
  };

  bool makeBuffers(Size size);
  // Makes `to` hold the frame presented last outside `painted`, from `from`, which holds it.
  void carry(Buffer& to, const Buffer& from, std::span<const SDL_Rect> painted);

  std::unique_ptr<ShmDisplay> display_;
  std::function<Size()> windowSize_;
  Size size_;
  Buffer buffers_[2];
  int drawing_ = 0;                // the buffer the next frame is drawn into
  uint64_t presented_ = 0;         // the frame presented last; the other buffer holds it
  std::vector<SDL_Rect> changed_;  // what the frame presented last changed
  std::vector<SDL_Rect> rects_;
  std::vector<SDL_Rect> carried_;  // scratch for the rectangles to carry over
  std::vector<SDL_Rect> pieces_;
  bool holdsFrame_ = false;
};

// `from` less `minus`, as rectangles that do not overlap each other where `from`'s do not.
void subtractRects(std::span<const SDL_Rect> from, std::span<const SDL_Rect> minus,
                   std::vector<SDL_Rect>& out, std::vector<SDL_Rect>& scratch);

// Whether an image of `bitsPerPixel` with these masks, in the server's byte order, is Cairo's
// RGB24 word for word on this machine.
bool shmPixelsAreCairos(int depth, int bitsPerPixel, unsigned long redMask, unsigned long greenMask,
                        unsigned long blueMask, bool leastSignificantFirst);

}  // namespace engine
