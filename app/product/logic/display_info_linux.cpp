// Xlib defines macros such as None and Bool, so it stays in this file only.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <functional>
#include <memory>
#include <unordered_map>

#include "app/product/logic/display_info.h"
#include "app/product/logic/randr_modes.h"

namespace app::product {
namespace {

namespace native = app::core::native;

// Bound at run time, so the program still starts where X or XRandR is absent.
struct XFunctions {
  std::unique_ptr<native::Library> x11;
  std::unique_ptr<native::Library> xrandr;
  decltype(&XOpenDisplay) openDisplay;
  decltype(&XCloseDisplay) closeDisplay;
  decltype(&XDefaultRootWindow) defaultRootWindow;
  decltype(&XSetErrorHandler) setErrorHandler;
  decltype(&XGetWindowAttributes) getWindowAttributes;
  decltype(&XTranslateCoordinates) translateCoordinates;
  decltype(&XRRQueryExtension) queryExtension;
  decltype(&XRRQueryVersion) queryVersion;
  decltype(&XRRGetScreenResourcesCurrent) getScreenResourcesCurrent;
  decltype(&XRRFreeScreenResources) freeScreenResources;
  decltype(&XRRGetOutputPrimary) getOutputPrimary;
  decltype(&XRRGetOutputInfo) getOutputInfo;
  decltype(&XRRFreeOutputInfo) freeOutputInfo;
  decltype(&XRRGetCrtcInfo) getCrtcInfo;
  decltype(&XRRFreeCrtcInfo) freeCrtcInfo;
};

template <class F>
F* bind(const native::Library& library, const char* name) {
  return library.function<F>(name);
}

XFunctions bindX(native::Loader& loader) {
  XFunctions x;
  x.x11 = loader.load("libX11.so.6");
  x.xrandr = loader.load("libXrandr.so.2");
  const auto& x11 = *x.x11;
  const auto& xrandr = *x.xrandr;
  x.openDisplay = bind<decltype(XOpenDisplay)>(x11, "XOpenDisplay");
  x.closeDisplay = bind<decltype(XCloseDisplay)>(x11, "XCloseDisplay");
  x.defaultRootWindow = bind<decltype(XDefaultRootWindow)>(x11, "XDefaultRootWindow");
  x.setErrorHandler = bind<decltype(XSetErrorHandler)>(x11, "XSetErrorHandler");
  x.getWindowAttributes = bind<decltype(XGetWindowAttributes)>(x11, "XGetWindowAttributes");
  x.translateCoordinates = bind<decltype(XTranslateCoordinates)>(x11, "XTranslateCoordinates");
  x.queryExtension = bind<decltype(XRRQueryExtension)>(xrandr, "XRRQueryExtension");
  x.queryVersion = bind<decltype(XRRQueryVersion)>(xrandr, "XRRQueryVersion");
  x.getScreenResourcesCurrent =
      bind<decltype(XRRGetScreenResourcesCurrent)>(xrandr, "XRRGetScreenResourcesCurrent");
  x.freeScreenResources = bind<decltype(XRRFreeScreenResources)>(xrandr, "XRRFreeScreenResources");
  x.getOutputPrimary = bind<decltype(XRRGetOutputPrimary)>(xrandr, "XRRGetOutputPrimary");
  x.getOutputInfo = bind<decltype(XRRGetOutputInfo)>(xrandr, "XRRGetOutputInfo");
  x.freeOutputInfo = bind<decltype(XRRFreeOutputInfo)>(xrandr, "XRRFreeOutputInfo");
  x.getCrtcInfo = bind<decltype(XRRGetCrtcInfo)>(xrandr, "XRRGetCrtcInfo");
  x.freeCrtcInfo = bind<decltype(XRRFreeCrtcInfo)>(xrandr, "XRRFreeCrtcInfo");
  return x;
}

template <class T>
using XOwned = std::unique_ptr<T, std::function<void(T*)>>;

int ignoreXError(Display*, XErrorEvent*) {
  return 0;
}

// Xlib's default error handler ends the process; a vanished output must only fail the query.
class ErrorHandlerScope {
 public:
  explicit ErrorHandlerScope(const XFunctions& x)
      : x_(x), previous_(x.setErrorHandler(&ignoreXError)) {}
  ~ErrorHandlerScope() { x_.setErrorHandler(previous_); }
  ErrorHandlerScope(const ErrorHandlerScope&) = delete;
  ErrorHandlerScope& operator=(const ErrorHandlerScope&) = delete;

 private:
  const XFunctions& x_;
  XErrorHandler previous_;
};

RandrModeLine lineOf(const XRRModeInfo& mode) {
  return RandrModeLine{mode.width,
                       mode.height,
                       mode.dotClock,
                       mode.hTotal,
                       mode.vTotal,
                       (mode.modeFlags & RR_Interlace) != 0,
                       (mode.modeFlags & RR_DoubleScan) != 0};
}

// The window's centre on the screen; nullopt without a window or when it is gone (the error
// handler keeps its BadWindow from ending the process).
std::optional<RandrPoint> centreOf(const XFunctions& x, Display* display, std::uint64_t window) {
  if (window == 0)
    return std::nullopt;
  XWindowAttributes attributes{};
  if (x.getWindowAttributes(display, static_cast<Window>(window), &attributes) == 0)
    return std::nullopt;
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  if (!x.translateCoordinates(display, static_cast<Window>(window), attributes.root,
                              attributes.width / 2, attributes.height / 2, &rootX, &rootY,
                              &child)) {
    return std::nullopt;
  }
  return RandrPoint{rootX, rootY};
}

std::optional<RandrOutputModes> readOutput(const XFunctions& x, Display* display,
                                           std::uint64_t window) {
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  if (!x.queryExtension(display, &eventBase, &errorBase))
    return std::nullopt;
  // Current screen resources and the primary output arrived with RandR 1.3.
  if (!x.queryVersion(display, &major, &minor))
    return std::nullopt;
  if (major < 1 || (major == 1 && minor < 3))
    return std::nullopt;

  const Window root = x.defaultRootWindow(display);
  const XOwned<XRRScreenResources> resources(x.getScreenResourcesCurrent(display, root),
                                             x.freeScreenResources);
  if (!resources)
    return std::nullopt;

  const RROutput primary = x.getOutputPrimary(display, root);
  std::vector<XOwned<XRROutputInfo>> outputs;
  std::vector<XOwned<XRRCrtcInfo>> crtcs;
  std::vector<RandrOutputState> states;
  for (int i = 0; i < resources->noutput; ++i) {
    const RROutput id = resources->outputs[i];
    outputs.emplace_back(x.getOutputInfo(display, resources.get(), id), x.freeOutputInfo);
    const XRROutputInfo* info = outputs.back().get();
    const bool lit = info != nullptr && info->crtc != 0;
    crtcs.emplace_back(lit ? x.getCrtcInfo(display, resources.get(), info->crtc) : nullptr,
                       x.freeCrtcInfo);
    RandrOutputState state{lit, id == primary, {}};
    if (const XRRCrtcInfo* crtc = crtcs.back().get())
      state.area = {crtc->x, crtc->y, crtc->width, crtc->height};
    states.push_back(state);
  }
  const auto chosen = chooseRandrOutput(states, centreOf(x, display, window));
  if (!chosen)
    return std::nullopt;
  const XRROutputInfo& output = *outputs[*chosen];
  const XRRCrtcInfo* crtc = crtcs[*chosen].get();
  if (crtc == nullptr || crtc->mode == 0)
    return std::nullopt;

  std::unordered_map<RRMode, RandrModeLine> lines;
  for (int i = 0; i < resources->nmode; ++i) {
    lines.emplace(resources->modes[i].id, lineOf(resources->modes[i]));
  }
  const auto current = lines.find(crtc->mode);
  if (current == lines.end())
    return std::nullopt;

  RandrOutputModes result;
  result.current = current->second;
  result.rotated = (crtc->rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0;
  for (int i = 0; i < output.nmode; ++i) {
    if (auto line = lines.find(output.modes[i]); line != lines.end()) {
      result.modes.push_back(line->second);
    }
  }
  return result;
}

std::optional<ExactDisplayInfo> queryRandr(native::Loader& loader, std::uint64_t window) {
  const XFunctions x = bindX(loader);
  // Declared before the display so errors raised while it closes are still caught.
  const ErrorHandlerScope errors(x);
  const XOwned<Display> display(x.openDisplay(nullptr), x.closeDisplay);
  if (!display)
    return std::nullopt;
  const auto output = readOutput(x, display.get(), window);
  if (!output)
    return std::nullopt;
  return exactDisplayInfoFromRandr(*output);
}

}  // namespace

std::optional<ExactDisplayInfo> queryExactDisplayInfo(std::uint64_t window,
                                                      native::Loader& loader) {
  try {
    return queryRandr(loader, window);
  } catch (...) {
    // No X libraries, no display or no memory: the display stays undetected.
    return std::nullopt;
  }
}

}  // namespace app::product
