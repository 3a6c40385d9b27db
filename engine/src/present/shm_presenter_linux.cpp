#include "engine/src/present/shm_presenter_linux.h"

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

void ShmPresenter::carry(Buffer& to, const Buffer& from, std::span<const SDL_Rect> rects) const {
  const int stride = to.image->stride();
  unsigned char* target = to.image->pixels();
  const unsigned char* source = from.image->pixels();
  for (const SDL_Rect& rect : rects) {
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
  Buffer& target = buffers_[drawing_];
  const Buffer& last = buffers_[1 - drawing_];
  // The server may still be reading this image for the frame before last.
  display_->waitIdle(*target.image);
  holdsFrame_ = presented_ != 0;
  if (holdsFrame_ && target.frame != presented_) {
    cairo_surface_flush(target.surface.get());
    if (target.frame != 0 && target.frame + 1 == presented_) {
      carry(target, last, changed_);
    } else {
      const SDL_Rect whole{0, 0, size_.width, size_.height};
      carry(target, last, std::span(&whole, 1));
    }
    cairo_surface_mark_dirty(target.surface.get());
    target.frame = presented_;
  }
  return target.cairo.get();
}

void ShmPresenter::present(const FrameDamage& damage) {
  if (size_.width == 0)
    return;
  Buffer& target = buffers_[drawing_];
  cairo_surface_flush(target.surface.get());
  damageRects(damage, size_.width, size_.height, rects_);
  if (!rects_.empty())
    display_->put(*target.image, rects_);
  target.frame = ++presented_;
  changed_.swap(rects_);
  drawing_ = 1 - drawing_;
  holdsFrame_ = true;
}

void ShmPresenter::presentAgain() {
  if (presented_ == 0 || windowSize_() != size_)
    return;
  const SDL_Rect whole{0, 0, size_.width, size_.height};
  display_->put(*buffers_[1 - drawing_].image, std::span(&whole, 1));
}

bool shmPixelsAreCairos(int depth, int bitsPerPixel, unsigned long redMask, unsigned long greenMask,
                        unsigned long blueMask, bool leastSignificantFirst) {
  const uint32_t probe = 1;
  unsigned char first = 0;
  std::memcpy(&first, &probe, 1);
  const bool hostLeastSignificantFirst = first == 1;
  return depth == 24 && bitsPerPixel == 32 && redMask == 0xff0000 && greenMask == 0xff00 &&
         blueMask == 0xff && leastSignificantFirst == hostLeastSignificantFirst;
}

}  // namespace engine
