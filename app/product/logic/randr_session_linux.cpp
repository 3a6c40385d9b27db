/*
 * Binds Xlib and XRandR at run time and finds the lit output to describe for a window. bindX fills
 * the function table that the other steps call through; findTarget checks the RandR version, reads
 * each output with its CRTC, lets chooseRandrOutput pick an index and moves that output's records
 * into the result. lineOf and modeLine turn the server's mode records into plain lines for the
 * rate functions. findTarget installs no error handler itself, so an ErrorHandlerScope must be
 * alive around it for a vanished window or output to fail only the call.
 */
#include "app/product/logic/randr_session_linux.h"

#include <vector>

namespace app::product::randr {
namespace {

namespace native = app::core::native;

template <class F>
F* bind(const native::Library& library, const char* name) {
  return library.function<F>(name);
}

// Xlib ignores the returned value; returning at all is what lets the failed request report its
// failure to the caller.
int ignoreXError(Display*, XErrorEvent*) {
  return 0;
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
  // The window's own position is relative to its parent, often a window manager's frame, so the
  // server translates the centre to root coordinates.
  if (!x.translateCoordinates(display, static_cast<Window>(window), attributes.root,
                              attributes.width / 2, attributes.height / 2, &rootX, &rootY,
                              &child)) {
    return std::nullopt;
  }
  return RandrPoint{rootX, rootY};
}

}  // namespace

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
  // Only a switch needs these; the query works without them.
  x.sync = reinterpret_cast<decltype(&XSync)>(x11.find("XSync"));
  x.setCrtcConfig = reinterpret_cast<decltype(&XRRSetCrtcConfig)>(xrandr.find("XRRSetCrtcConfig"));
  return x;
}

// Xlib has one error handler per process, so nested scopes must end in reverse order; `x` is held
// by reference and must outlive the scope.
ErrorHandlerScope::ErrorHandlerScope(const XFunctions& x)
    : x_(x), previous_(x.setErrorHandler(&ignoreXError)) {}

ErrorHandlerScope::~ErrorHandlerScope() {
  x_.setErrorHandler(previous_);
}

RandrModeLine lineOf(const XRRModeInfo& mode) {
  return RandrModeLine{mode.width,
                       mode.height,
                       mode.dotClock,
                       mode.hTotal,
                       mode.vTotal,
                       (mode.modeFlags & RR_Interlace) != 0,
                       (mode.modeFlags & RR_DoubleScan) != 0};
}

// Mode ids are not indices into the array, hence the search.
std::optional<RandrModeLine> modeLine(const XRRScreenResources& resources, RRMode id) {
  for (int i = 0; i < resources.nmode; ++i) {
    if (resources.modes[i].id == id)
      return lineOf(resources.modes[i]);
  }
  return std::nullopt;
}

std::optional<RandrTarget> findTarget(const XFunctions& x, Display* display, std::uint64_t window) {
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  if (!x.queryExtension(display, &eventBase, &errorBase))
    return std::nullopt;
  // Current screen resources and the primary output arrived with RandR 1.3.
  if (!x.queryVersion(display, &major, &minor))
    return std::nullopt;
  // 1.2 is refused, while 1.3 and 2.0 pass.
  if (major < 1 || (major == 1 && minor < 3))
    return std::nullopt;

  const Window root = x.defaultRootWindow(display);
  // The "Current" call returns what the server already knows, without the slow probing of monitors
  // that XRRGetScreenResources may do.
  XOwned<XRRScreenResources> resources(x.getScreenResourcesCurrent(display, root),
                                       x.freeScreenResources);
  if (!resources)
    return std::nullopt;

  const RROutput primary = x.getOutputPrimary(display, root);
  // These three vectors stay in step with resources->outputs: a failed lookup still adds an entry,
  // so one index serves them all.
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
    // If the CRTC lookup failed, the state is still active but its area is empty, so it can be
    // chosen only by the fallbacks and not by the window's centre.
    RandrOutputState state{lit, id == primary, {}};
    if (const XRRCrtcInfo* crtc = crtcs.back().get())
      state.area = {crtc->x, crtc->y, crtc->width, crtc->height};
    states.push_back(state);
  }
  const auto chosen = chooseRandrOutput(states, centreOf(x, display, window));
  if (!chosen)
    return std::nullopt;
  // An active state does not prove that its CRTC was read; this check upholds what RandrTarget
  // promises about `crtc`.
  if (crtcs[*chosen] == nullptr || crtcs[*chosen]->mode == 0)
    return std::nullopt;
  RandrTarget target;
  // The id is copied before `resources` is moved below, since the moved-from pointer is null. The
  // records of the outputs not chosen are freed on return.
  target.output = resources->outputs[*chosen];
  target.outputInfo = std::move(outputs[*chosen]);
  target.crtc = std::move(crtcs[*chosen]);
  target.resources = std::move(resources);
  return target;
}

}  // namespace app::product::randr
