#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <string_view>
#include <vector>

#include "engine/src/present/shm_presenter_linux.h"

namespace engine {
namespace {

// Set only around the attach, on the main thread, as SDL does for its own.
bool attachFailed = false;
int noteAttachError(Display*, XErrorEvent*) {
  attachFailed = true;
  return 0;
}

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// The image keeps its segment's description at a fixed address: Xlib's puts read it through
// the image.
class XShmImage final : public ShmImage {
 public:
  explicit XShmImage(Display* display) : display_(display) {}
  ~XShmImage() override {
    if (attached_)
      XShmDetach(display_, &segment_);
    if (image_ != nullptr) {
      image_->data = nullptr;
      XDestroyImage(image_);
    }
    if (segment_.shmaddr != nullptr && segment_.shmaddr != reinterpret_cast<char*>(-1))
      shmdt(segment_.shmaddr);
  }

  bool create(Visual* visual, int depth, int width, int height);

  unsigned char* pixels() override { return reinterpret_cast<unsigned char*>(image_->data); }
  int stride() const override { return image_->bytes_per_line; }

  XImage* image() const { return image_; }
  ShmSeg segment() const { return segment_.shmseg; }
  bool busy = false;

 private:
  Display* display_;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool attached_ = false;
};

bool XShmImage::create(Visual* visual, int depth, int width, int height) {
  image_ = XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr,
                           &segment_, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (image_ == nullptr ||
      !shmPixelsAreCairos(depth, image_->bits_per_pixel, image_->red_mask, image_->green_mask,
                          image_->blue_mask, image_->byte_order == LSBFirst))
    return false;
  segment_.shmid =
      shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * height, IPC_CREAT | 0600);
  if (segment_.shmid < 0)
    return false;
  segment_.shmaddr = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
  if (segment_.shmaddr == reinterpret_cast<char*>(-1)) {
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    return false;
  }
  image_->data = segment_.shmaddr;
  segment_.readOnly = True;
  attachFailed = false;
  XErrorHandler previous = XSetErrorHandler(&noteAttachError);
  const bool attached = XShmAttach(display_, &segment_) != 0;
  XSync(display_, False);
  XSetErrorHandler(previous);
  // Marked for removal at once: the memory goes when both sides have let go, even after a crash.
  shmctl(segment_.shmid, IPC_RMID, nullptr);
  attached_ = attached && !attachFailed;
  return attached_;
}

class XShmDisplay final : public ShmDisplay {
 public:
  XShmDisplay(std::unique_ptr<Display, DisplayCloser> display, Window window, Visual* visual,
              int depth)
      : display_(std::move(display)),
        window_(window),
        visual_(visual),
        depth_(depth),
        completion_(XShmGetEventBase(display_.get()) + ShmCompletion),
        gc_(XCreateGC(display_.get(), window, 0, nullptr)) {
    busy_.reserve(4);
  }

  ~XShmDisplay() override { XFreeGC(display_.get(), gc_); }

  std::unique_ptr<ShmImage> createImage(int width, int height) override {
    auto image = std::make_unique<XShmImage>(display_.get());
    if (!image->create(visual_, depth_, width, height))
      return nullptr;
    return image;
  }

  void put(ShmImage& image, std::span<const SDL_Rect> rects) override {
    auto& shared = static_cast<XShmImage&>(image);
    for (size_t i = 0; i < rects.size(); ++i) {
      const SDL_Rect& rect = rects[i];
      // Requests are handled in order: the last put's completion covers them all.
      XShmPutImage(display_.get(), window_, gc_, shared.image(), rect.x, rect.y, rect.x, rect.y,
                   static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h),
                   i + 1 == rects.size() ? True : False);
    }
    if (!shared.busy) {
      shared.busy = true;
      busy_.push_back(&shared);
    }
    XFlush(display_.get());
  }

  void waitIdle(ShmImage& image) override {
    auto& shared = static_cast<XShmImage&>(image);
    // Nothing but completions comes on this connection: it selects no events.
    while (shared.busy) {
      XEvent event;
      XNextEvent(display_.get(), &event);
      if (event.type != completion_)
        continue;
      const ShmSeg done = reinterpret_cast<const XShmCompletionEvent&>(event).shmseg;
      for (size_t i = 0; i < busy_.size(); ++i) {
        if (busy_[i]->segment() != done)
          continue;
        busy_[i]->busy = false;
        busy_.erase(busy_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }

 private:
  std::unique_ptr<Display, DisplayCloser> display_;
  Window window_;
  Visual* visual_;
  int depth_;
  int completion_;
  GC gc_;
  std::vector<XShmImage*> busy_;  // put and not yet read by the server
};

}  // namespace

std::unique_ptr<ShmPresenter> ShmPresenter::create(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  std::unique_ptr<Display, DisplayCloser> display(
      XOpenDisplay(DisplayString(info.info.x11.display)));
  if (display == nullptr)
    return nullptr;
  // Shared memory only works with a server on this machine; a remote one may still claim it.
  const std::string_view name = DisplayString(display.get());
  if (!(name.starts_with(':') || name.starts_with("unix:")) || !XShmQueryExtension(display.get()))
    return nullptr;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display.get(), info.info.x11.window, &attributes) == 0)
    return nullptr;
  auto shm = std::make_unique<XShmDisplay>(std::move(display), info.info.x11.window,
                                           attributes.visual, attributes.depth);
  // One small image tells whether the server takes our memory and our pixel layout.
  if (shm->createImage(1, 1) == nullptr)
    return nullptr;
  return std::make_unique<ShmPresenter>(std::move(shm), [window] {
    Size size;
    SDL_GetWindowSizeInPixels(window, &size.width, &size.height);
    return size;
  });
}

}  // namespace engine
