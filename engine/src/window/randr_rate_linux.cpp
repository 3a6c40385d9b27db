/*
 * Finds the refresh rate of the monitor a window is on. Each reading opens its own X connection,
 * maps the window's centre to root coordinates, collects the area and mode of the CRTCs, picks one
 * of them, and turns its mode's timing into a rate. A missing centre does not end the reading: the
 * choice then falls back to the primary or first active CRTC. Xlib's error handler is replaced for
 * the whole reading.
 */
#include "engine/src/window/randr_rate_linux.h"

// Xlib defines macros such as None and Bool, so it stays in this file only.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>

namespace engine {
namespace {

// Xlib ignores the returned value; once this returns, the failed request gives its caller a
// failure result.
int ignoreXError(Display*, XErrorEvent*) {
  return 0;
}

// A window gone meanwhile must fail the reading, not end the process as Xlib's default would.
class ErrorHandlerScope {
 public:
  // The handler is one per process, so errors on other connections are swallowed too until the
  // destructor puts the old one back.
  ErrorHandlerScope() : previous_(XSetErrorHandler(&ignoreXError)) {}
  ~ErrorHandlerScope() { XSetErrorHandler(previous_); }
  ErrorHandlerScope(const ErrorHandlerScope&) = delete;
  ErrorHandlerScope& operator=(const ErrorHandlerScope&) = delete;

 private:
  XErrorHandler previous_;
};

struct CloseDisplay {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
struct FreeResources {
  void operator()(XRRScreenResources* resources) const { XRRFreeScreenResources(resources); }
};
struct FreeCrtc {
  void operator()(XRRCrtcInfo* crtc) const { XRRFreeCrtcInfo(crtc); }
};
struct FreeOutput {
  void operator()(XRROutputInfo* output) const { XRRFreeOutputInfo(output); }
};

std::optional<std::pair<int64_t, int64_t>> centreOf(Display* display, uint64_t window) {
  if (window == 0)
    return std::nullopt;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, static_cast<Window>(window), &attributes) == 0)
    return std::nullopt;
  int x = 0;
  int y = 0;
  Window child = 0;
  // The attributes give a position relative to the parent, which may be a window manager's frame,
  // so the server translates the centre: an 800x600 window at root (100, 50) gives (500, 350).
  if (!XTranslateCoordinates(display, static_cast<Window>(window), attributes.root,
                             attributes.width / 2, attributes.height / 2, &x, &y, &child))
    return std::nullopt;
  return std::pair<int64_t, int64_t>{x, y};
}

std::optional<RefreshRate> readRate(Display* display, uint64_t window) {
  int eventBase = 0;
  int errorBase = 0;
  int major = 0;
  int minor = 0;
  // Current screen resources and the primary output arrived with RandR 1.3.
  if (!XRRQueryExtension(display, &eventBase, &errorBase) ||
      !XRRQueryVersion(display, &major, &minor) || (major == 1 && minor < 3))
    return std::nullopt;
  const Window root = DefaultRootWindow(display);
  // The Current call returns what the server already knows instead of probing the outputs, which
  // can be slow.
  const std::unique_ptr<XRRScreenResources, FreeResources> resources(
      XRRGetScreenResourcesCurrent(display, root));
  if (!resources)
    return std::nullopt;

  RRCrtc primaryCrtc = 0;
  if (const RROutput primary = XRRGetOutputPrimary(display, root); primary != 0) {
    const std::unique_ptr<XRROutputInfo, FreeOutput> output(
        XRRGetOutputInfo(display, resources.get(), primary));
    if (output)
      primaryCrtc = output->crtc;
  }
  std::vector<CrtcPlace> places;
  std::vector<RRMode> modes;
  for (int i = 0; i < resources->ncrtc; ++i) {
    const RRCrtc id = resources->crtcs[i];
    const std::unique_ptr<XRRCrtcInfo, FreeCrtc> crtc(XRRGetCrtcInfo(display, resources.get(), id));
    CrtcPlace place;
    if (crtc)
      place = {crtc->x, crtc->y, crtc->width, crtc->height, id == primaryCrtc, crtc->mode != 0};
    // Pushed even when the CRTC could not be read, then as an inactive place, so that an index
    // into places also fits modes.
    places.push_back(place);
    modes.push_back(crtc ? crtc->mode : 0);
  }
  const std::optional<std::size_t> chosen = crtcShowing(places, centreOf(display, window));
  if (!chosen)
    return std::nullopt;
  // A CRTC names its mode only by id; the timing is in the screen's shared table.
  for (int i = 0; i < resources->nmode; ++i) {
    const XRRModeInfo& mode = resources->modes[i];
    if (mode.id == modes[*chosen])
      return modeLineRate(mode.dotClock, mode.hTotal, mode.vTotal,
                          (mode.modeFlags & RR_Interlace) != 0,
                          (mode.modeFlags & RR_DoubleScan) != 0);
  }
  return std::nullopt;
}

// The right and bottom edges are outside: with x 0 and width 1920, 1919 is held and 1920 belongs
// to a neighbour starting there.
bool holds(const CrtcPlace& place, std::pair<int64_t, int64_t> point) {
  return point.first >= place.x && point.first - place.x < place.width && point.second >= place.y &&
         point.second - place.y < place.height;
}

}  // namespace

std::optional<std::size_t> crtcShowing(const std::vector<CrtcPlace>& crtcs,
                                       std::optional<std::pair<int64_t, int64_t>> centre) {
  std::optional<std::size_t> holding;
  std::optional<std::size_t> primary;
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < crtcs.size(); ++i) {
    const CrtcPlace& place = crtcs[i];
    if (!place.active)
      continue;
    // The first holder stays unless it is not primary and a later one is.
    if (centre && holds(place, *centre) &&
        (!holding || (place.primary && !crtcs[*holding].primary)))
      holding = i;
    if (place.primary && !primary)
      primary = i;
    if (!first)
      first = i;
  }
  if (holding)
    return holding;
  // Empty when no CRTC is active.
  return primary ? primary : first;
}

std::optional<RefreshRate> windowRefreshRate(uint64_t window) {
  // Declared before the display so errors raised while it closes are still caught.
  const ErrorHandlerScope errors;
  const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
  if (!display)
    return std::nullopt;
  return readRate(display.get(), window);
}

}  // namespace engine
