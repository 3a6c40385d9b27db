/*
 * Draws frames by turns into two shared images and puts only the changed rectangles on the window.
 * beginFrame() remakes both images when the window's size changed, then waits until the server has
 * read the one to draw into. present() fills in from the other image what this one missed, puts
 * the damage and swaps the roles. Frame numbers decide how much is filled in.
 */
#include "engine/src/present/shm_presenter_linux.h"

#include <algorithm>
#include <cstring>

namespace engine {

ShmPresenter::ShmPresenter(std::unique_ptr<ShmDisplay> display, std::function<Size()> windowSize)
    : display_(std::move(display)), windowSize_(std::move(windowSize)) {}

ShmPresenter::~ShmPresenter() {
  // The server may still read them; it must be done before their memory goes.
  for (Buffer& buffer : buffers_)
    if (buffer.image != nullptr)
      display_->waitIdle(*buffer.image);
}

bool ShmPresenter::makeBuffers(Size size) {
  for (Buffer& buffer : buffers_) {
    if (buffer.image != nullptr)
      display_->waitIdle(*buffer.image);
    buffer = Buffer{};
  }
  // Stays zero until both images exist, so after a failure present() returns early and the next
  // beginFrame() tries again.
  size_ = Size{};
  presented_ = 0;
  drawing_ = 0;
  changed_.clear();
  for (Buffer& buffer : buffers_) {
    buffer.image = display_->createImage(size.width, size.height);
    if (buffer.image == nullptr)
      return false;
    buffer.surface.reset(cairo_image_surface_create_for_data(buffer.image->pixels(),
                                                             CAIRO_FORMAT_RGB24, size.width,
                                                             size.height, buffer.image->stride()));
    buffer.cairo.reset(cairo_create(buffer.surface.get()));
  }
  size_ = size;
  return true;
}

void ShmPresenter::carry(Buffer& to, const Buffer& from, std::span<const SDL_Rect> painted) {
  // One frame behind, the image lacks only what the last frame changed: with presented_ 5 and
  // to.frame 4, that is changed_. A fresh image (frame 0) lacks everything, so the whole area
  // outside `painted` is copied.
  if (to.frame != 0 && to.frame + 1 == presented_) {
    subtractRects(changed_, painted, carried_, pieces_);
  } else {
    const SDL_Rect whole{0, 0, size_.width, size_.height};
    subtractRects(std::span(&whole, 1), painted, carried_, pieces_);
  }
  const int stride = to.image->stride();
  unsigned char* target = to.image->pixels();
  const unsigned char* source = from.image->pixels();
  for (const SDL_Rect& rect : carried_) {
    const size_t bytes = static_cast<size_t>(rect.w) * 4;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
      const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(y) * stride + rect.x * 4;
      std::memcpy(target + offset, source + offset, bytes);
    }
  }
}

cairo_t* ShmPresenter::beginFrame() {
  const Size size = windowSize_();
  if (size.width <= 0 || size.height <= 0)
    return nullptr;
  if (size != size_ && !makeBuffers(size)) {
    holdsFrame_ = false;
    return nullptr;
  }
  // The server may still be reading this image for the frame before last.
  display_->waitIdle(*buffers_[drawing_].image);
  // What it lacks of the last frame is carried over at the present, outside the new damage.
  holdsFrame_ = presented_ != 0;
  return buffers_[drawing_].cairo.get();
}

void ShmPresenter::present(const FrameDamage& damage) {
  if (size_.width == 0)
    return;
  Buffer& target = buffers_[drawing_];
  cairo_surface_flush(target.surface.get());
  damageRects(damage, size_.width, size_.height, rects_);
  if (presented_ != 0 && target.frame != presented_) {
    carry(target, buffers_[1 - drawing_], rects_);
    cairo_surface_mark_dirty(target.surface.get());
  }
  // Carried pixels are not put: the window got them with an earlier put.
  if (!rects_.empty())
    display_->put(*target.image, rects_);
  target.frame = ++presented_;
  // Comes after carry(), which needed the previous frame's rectangles; the old list now in rects_
  // is refilled by the next present().
  changed_.swap(rects_);
  drawing_ = 1 - drawing_;
  holdsFrame_ = true;
}

void ShmPresenter::presentAgain() {
  // After a resize the images no longer fit the window, so nothing is put until a new frame is
  // presented.
  if (presented_ == 0 || windowSize_() != size_)
    return;
  const SDL_Rect whole{0, 0, size_.width, size_.height};
  display_->put(*buffers_[1 - drawing_].image, std::span(&whole, 1));
}

void subtractRects(std::span<const SDL_Rect> from, std::span<const SDL_Rect> minus,
                   std::vector<SDL_Rect>& out, std::vector<SDL_Rect>& scratch) {
  out.assign(from.begin(), from.end());
  // Each cut works on the pieces the cuts before it left. A 10x10 piece at 0,0 cut by 4x5 at 2,3
  // leaves 10x3 above, 10x2 below, 2x5 left and 4x5 right: 80 of 100 pixels, none twice.
  for (const SDL_Rect& cut : minus) {
    scratch.clear();
    for (const SDL_Rect& piece : out) {
      const int left = std::max(piece.x, cut.x);
      const int top = std::max(piece.y, cut.y);
      const int right = std::min(piece.x + piece.w, cut.x + cut.w);
      const int bottom = std::min(piece.y + piece.h, cut.y + cut.h);
      // No overlap, or edges that merely touch: the piece stays whole.
      if (left >= right || top >= bottom) {
        scratch.push_back(piece);
        continue;
      }
      // Above and below the cut across the piece's width, then left and right of it between.
      if (piece.y < top)
        scratch.push_back(SDL_Rect{piece.x, piece.y, piece.w, top - piece.y});
      if (bottom < piece.y + piece.h)
        scratch.push_back(SDL_Rect{piece.x, bottom, piece.w, piece.y + piece.h - bottom});
      if (piece.x < left)
        scratch.push_back(SDL_Rect{piece.x, top, left - piece.x, bottom - top});
      if (right < piece.x + piece.w)
        scratch.push_back(SDL_Rect{right, top, piece.x + piece.w - right, bottom - top});
    }
    out.swap(scratch);
  }
}

bool shmPixelsAreCairos(int depth, int bitsPerPixel, unsigned long redMask, unsigned long greenMask,
                        unsigned long blueMask, bool leastSignificantFirst) {
  // The first byte in memory of a 1 is 1 only where the low byte comes first. Cairo's RGB24 words
  // follow the host's order, so the server's must match it.
  const uint32_t probe = 1;
  unsigned char first = 0;
  std::memcpy(&first, &probe, 1);
  const bool hostLeastSignificantFirst = first == 1;
  return depth == 24 && bitsPerPixel == 32 && redMask == 0xff0000 && greenMask == 0xff00 &&
         blueMask == 0xff && leastSignificantFirst == hostLeastSignificantFirst;
}

}  // namespace engine
