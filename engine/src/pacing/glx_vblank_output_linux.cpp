#include "engine/src/pacing/glx_vblank_output_linux.h"

#include <SDL.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/src/pacing/compositor_timing.h"
#include "engine/src/pacing/glx_function_linux.h"
#include "engine/src/pacing/monotonic_clock.h"

namespace engine {
namespace {

// GLX's types and entry points as far as used here, bound at run time like the presenter's.
using GlxContext = struct GlxContextRecord*;
using CreateContext = GlxContext (*)(Display*, XVisualInfo*, GlxContext, Bool);
using DestroyContext = void (*)(Display*, GlxContext);
using MakeCurrent = Bool (*)(Display*, XID, GlxContext);
using WaitForMsc = Bool (*)(Display*, XID, int64_t, int64_t, int64_t, int64_t*, int64_t*, int64_t*);
using GetSyncValues = Bool (*)(Display*, XID, int64_t*, int64_t*, int64_t*);

struct GlxEntries {
  CreateContext createContext;
  DestroyContext destroyContext;
  MakeCurrent makeCurrent;
  WaitForMsc waitForMsc;
  GetSyncValues getSyncValues;
};

// An unadjusted time this far from the engine's clock is on some other clock.
constexpr int64_t kFarestUs = 1'000'000;

class GlxOutput final : public VblankOutput {
 public:
  GlxOutput(std::string displayName, Window window, GlxEntries glx)
      : displayName_(std::move(displayName)), window_(window), glx_(glx) {}
  ~GlxOutput() override {
    if (context_ != nullptr) {
      glx_.makeCurrent(display_, None, nullptr);
      glx_.destroyContext(display_, context_);
    }
    if (display_ != nullptr)
      XCloseDisplay(display_);
  }

  std::optional<VblankWake> wait() override {
    if (!opened_ && !open())
      return std::nullopt;
    int64_t ust = 0;
    int64_t msc = 0;
    int64_t sbc = 0;
    if (!lastMsc_) {
      if (!glx_.getSyncValues(display_, window_, &ust, &msc, &sbc))
        return std::nullopt;
      lastMsc_ = msc;
    }
    if (!glx_.waitForMsc(display_, window_, *lastMsc_ + 1, 0, 0, &ust, &msc, &sbc))
      return std::nullopt;
    const std::optional<VblankWake> wake = counterWake(lastMsc_, msc, ust);
    if (!wake || std::llabs(wake->timeUs - monotonicNowUs()) > kFarestUs)
      return std::nullopt;
    lastMsc_ = msc;
    return wake;
  }

 private:
  bool open() {
    opened_ = true;
    display_ = XOpenDisplay(displayName_.c_str());
    if (display_ == nullptr)
      return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window_, &attributes))
      return false;
    XVisualInfo wanted{};
    wanted.visualid = XVisualIDFromVisual(attributes.visual);
    int count = 0;
    XVisualInfo* visual = XGetVisualInfo(display_, VisualIDMask, &wanted, &count);
    if (visual == nullptr)
      return false;
    context_ = glx_.createContext(display_, visual, nullptr, True);
    XFree(visual);
    return context_ != nullptr && glx_.makeCurrent(display_, window_, context_);
  }

  std::string displayName_;
  Window window_;
  GlxEntries glx_;
  Display* display_ = nullptr;
  GlxContext context_ = nullptr;
  bool opened_ = false;
  std::optional<int64_t> lastMsc_;
};

}  // namespace

std::unique_ptr<VblankOutput> glxVblankOutput(Display* display, Window window) {
  const GlxEntries glx{glxFunction<CreateContext>("glXCreateContext"),
                       glxFunction<DestroyContext>("glXDestroyContext"),
                       glxFunction<MakeCurrent>("glXMakeCurrent"),
                       glxFunction<WaitForMsc>("glXWaitForMscOML"),
                       glxFunction<GetSyncValues>("glXGetSyncValuesOML")};
  if (display == nullptr || glx.createContext == nullptr || glx.destroyContext == nullptr ||
      glx.makeCurrent == nullptr || glx.waitForMsc == nullptr || glx.getSyncValues == nullptr)
    return nullptr;
  const char* name = DisplayString(display);
  return std::make_unique<GlxOutput>(name != nullptr ? name : "", window, glx);
}

}  // namespace engine
