#include "engine/src/present/gl_presenter_linux.h"

#include <SDL_syswm.h>

#include <cstdint>

#include "engine/src/pacing/glx_function_linux.h"
#include "engine/src/pacing/glx_vblank_output_linux.h"
#include "engine/src/pacing/monotonic_clock.h"

namespace engine {
namespace {

// GLX's entry points, bound at run time: a GL without them still presents.
using QueryExtensionsString = const char* (*)(Display*, int);
using GetSyncValues = Bool (*)(Display*, XID, int64_t*, int64_t*, int64_t*);
using WaitForSbc = Bool (*)(Display*, XID, int64_t, int64_t*, int64_t*, int64_t*);

// The last completed swap of the window's GLX drawable (SDL draws straight into the X window).
// Neither call waits for a refresh: the sync values come back from a request the X server
// answers at once, and waiting for a swap count already reached returns at once with that
// swap's own times. A count of 0 would mean "every swap queued", so it is never asked for.
class OmlSwapCompletion final : public SwapCompletionSource {
 public:
  OmlSwapCompletion(Display* display, Window window, GetSyncValues getSyncValues,
                    WaitForSbc waitForSbc)
      : display_(display),
        window_(window),
        getSyncValues_(getSyncValues),
        waitForSbc_(waitForSbc) {}

  std::optional<SwapCompletion> lastCompletedSwap() override {
    SwapCompletion now;
    if (!getSyncValues_(display_, window_, &now.ust, &now.msc, &now.sbc) || now.sbc <= 0)
      return std::nullopt;
    SwapCompletion swap;
    if (!waitForSbc_(display_, window_, now.sbc, &swap.ust, &swap.msc, &swap.sbc))
      return std::nullopt;
    return swap;
  }

 private:
  Display* display_;
  Window window_;
  GetSyncValues getSyncValues_;
  WaitForSbc waitForSbc_;
};

std::unique_ptr<SwapTiming> swapTiming(SDL_Window* window, bool vsync) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!vsync || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  const auto query = glxFunction<QueryExtensionsString>("glXQueryExtensionsString");
  const auto getSyncValues = glxFunction<GetSyncValues>("glXGetSyncValuesOML");
  const auto waitForSbc = glxFunction<WaitForSbc>("glXWaitForSbcOML");
  if (query == nullptr || getSyncValues == nullptr || waitForSbc == nullptr)
    return nullptr;
  Display* display = info.info.x11.display;
  const char* extensions = query(display, DefaultScreen(display));
  return SwapTiming::create(
      extensions != nullptr ? extensions : "", vsync,
      std::make_unique<OmlSwapCompletion>(display, info.info.x11.window, getSyncValues, waitForSbc),
      [] { return monotonicNowUs(); });
}

}  // namespace

std::unique_ptr<GlPresenter> GlPresenter::create(SDL_Window* window, bool vsync) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  Uint32 flags = SDL_RENDERER_ACCELERATED;
  if (vsync)
    flags |= SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (renderer == nullptr)
    return nullptr;
  std::unique_ptr<SwapTiming> timing = swapTiming(window, vsync);
  std::function<std::unique_ptr<VblankOutput>()> vblank;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // Only a GL that syncs and times its swaps is a hardware one worth a thread of its own.
  if (timing != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
      info.subsystem == SDL_SYSWM_X11)
    vblank = [display = info.info.x11.display, x11 = info.info.x11.window] {
      return glxVblankOutput(display, x11);
    };
  return std::make_unique<GlPresenter>(renderer, std::move(timing), std::move(vblank));
}

GlPresenter::~GlPresenter() {
  cairo_.reset();
  target_.reset();
  if (texture_ != nullptr)
    SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
}

cairo_t* GlPresenter::beginFrame() {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0)
    return nullptr;
  if (width != width_ || height != height_ || texture_ == nullptr) {
    if (texture_ != nullptr)
      SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (texture_ == nullptr)
      return nullptr;
    width_ = width;
    height_ = height;
    holdsFrame_ = false;
    target_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_.reset(cairo_create(target_.get()));
  }
  return cairo_.get();
}

void GlPresenter::present(const FrameDamage& damage) {
  if (texture_ == nullptr)
    return;
  cairo_surface_flush(target_.get());
  damageRects(damage, width_, height_, rects_);
  const unsigned char* pixels = cairo_image_surface_get_data(target_.get());
  const int stride = cairo_image_surface_get_stride(target_.get());
  holdsFrame_ = true;
  for (const SDL_Rect& rect : rects_) {
    if (SDL_UpdateTexture(texture_, &rect,
                          pixels + static_cast<std::ptrdiff_t>(rect.y) * stride + rect.x * 4,
                          stride) != 0)
      holdsFrame_ = false;
  }
  // Even with nothing new: the swap is what paces frames when it waits for the display.
  presentAgain();
}

void GlPresenter::presentAgain() {
  if (texture_ == nullptr)
    return;
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  if (timing_ != nullptr)
    timing_->swapped(shown_);
}

void GlPresenter::takeFramesShown(std::vector<VlFrameShown>& shown) {
  shown.insert(shown.end(), shown_.begin(), shown_.end());
  shown_.clear();
}

}  // namespace engine
