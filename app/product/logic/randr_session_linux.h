#pragma once

// Xlib defines macros such as None and Bool, so only Linux sources include this header.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/core/platform/native/native_library.h"
#include "app/product/logic/randr_modes.h"

// What the display query and the rate switch share of XRandR: the functions, bound at run time
// so the program still starts where X or XRandR is absent, and the output under a window.
namespace app::product::randr {

struct XFunctions {
  std::unique_ptr<app::core::native::Library> x11;
  std::unique_ptr<app::core::native::Library> xrandr;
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
  // Null where the libraries lack them: a switch is then refused.
  decltype(&XSync) sync;
  decltype(&XRRSetCrtcConfig) setCrtcConfig;
};

// Throws NativeError when a library or a function the query needs is missing.
XFunctions bindX(app::core::native::Loader& loader);

template <class T>
using XOwned = std::unique_ptr<T, std::function<void(T*)>>;

// Xlib's default error handler ends the process; a vanished output must only fail the call.
class ErrorHandlerScope {
 public:
  explicit ErrorHandlerScope(const XFunctions& x);
  ~ErrorHandlerScope();
  ErrorHandlerScope(const ErrorHandlerScope&) = delete;
  ErrorHandlerScope& operator=(const ErrorHandlerScope&) = delete;

 private:
  const XFunctions& x_;
  XErrorHandler previous_;
};

RandrModeLine lineOf(const XRRModeInfo& mode);

// The output under a window and what the server says of it.
struct RandrTarget {
  XOwned<XRRScreenResources> resources;
  RROutput output = 0;
  XOwned<XRROutputInfo> outputInfo;
  XOwned<XRRCrtcInfo> crtc;  // never null, its mode never 0
};

// The output the display query describes for `window` (see chooseRandrOutput), when it is lit;
// nullopt without RandR 1.3 or when no output is.
std::optional<RandrTarget> findTarget(const XFunctions& x, Display* display, std::uint64_t window);

// The mode line of mode `id` among the screen's modes; nullopt when the screen has none such.
std::optional<RandrModeLine> modeLine(const XRRScreenResources& resources, RRMode id);

}  // namespace app::product::randr
