/*
 * Plays an X server with RandR for code that loads libX11 and libXrandr at run time. The
 * constructor registers the replacement functions, which answer from the object's lists of
 * windows, outputs and modes. The structures handed out are members of the fake, so the free
 * functions do nothing and a later call for the same id overwrites the earlier answer. A
 * successful XRRSetCrtcConfig writes the new mode into the outputs, where later queries find it.
 */
#include <gtest/gtest.h>

// Last: Xlib's macros (Bool, None, Status) would reach the header above.
#include "tests/app/product/logic/fake_x_server_linux.h"

namespace app::product::testing {

// There is no field for the refresh rate; it follows from dotClock / (hTotal * vTotal). For
// example 148500000 / (2200 * 1125) is 60 Hz.
XRRModeInfo modeInfo(RRMode id, unsigned width, unsigned height, unsigned long dotClock,
                     unsigned hTotal, unsigned vTotal) {
  XRRModeInfo mode{};
  mode.id = id;
  mode.width = width;
  mode.height = height;
  mode.dotClock = dotClock;
  mode.hTotal = hTotal;
  mode.vTotal = vTotal;
  return mode;
}

// The registered functions capture this, so the fake must stay in place while the loader can still
// call them.
FakeXServer::FakeXServer(app::core::native::testing::FakeLoader& loader, bool canSet) {
  auto& x11 = loader.library("libX11.so.6");
  x11.function<decltype(XOpenDisplay)>("XOpenDisplay", [this](const char*) { return display(); });
  x11.function<decltype(XCloseDisplay)>("XCloseDisplay", [](Display*) { return 0; });
  x11.function<decltype(XDefaultRootWindow)>("XDefaultRootWindow", [](Display*) { return kRoot; });
  // The handler passed in is dropped and never called, so a failure shows only in a function's
  // return value.
  x11.function<decltype(XSetErrorHandler)>("XSetErrorHandler",
                                           [](XErrorHandler) -> XErrorHandler { return nullptr; });
  x11.function<decltype(XGetWindowAttributes)>(
      "XGetWindowAttributes", [this](Display*, Window window, XWindowAttributes* attributes) {
        // Logged before the lookup, so questions about unknown windows are recorded too.
        askedWindows.push_back(window);
        const auto found = windows.find(window);
        if (found == windows.end())
          return 0;  // BadWindow, told to the error handler
        *attributes = XWindowAttributes{};
        attributes->width = found->second.width;
        attributes->height = found->second.height;
        attributes->root = kRoot;
        return 1;
      });
  x11.function<decltype(XTranslateCoordinates)>(
      "XTranslateCoordinates",
      [this](Display*, Window from, Window to, int x, int y, int* toX, int* toY, Window* child) {
        EXPECT_EQ(to, kRoot);
        // at() throws for an unknown window, so callers may only translate windows that
        // XGetWindowAttributes has answered for. A window at (100, 50) turns its own (0, 0) into
        // (100, 50) on the root.
        const FakeXWindow& window = windows.at(from);
        *toX = window.x + x;
        *toY = window.y + y;
        *child = 0;
        return 1;
      });
  auto& xrandr = loader.library("libXrandr.so.2");
  xrandr.function<decltype(XRRQueryExtension)>("XRRQueryExtension",
                                               [](Display*, int*, int*) { return 1; });
  // Reports RandR 1.6, which is above the 1.3 that introduced the current-resources and
  // primary-output calls registered below.
  xrandr.function<decltype(XRRQueryVersion)>("XRRQueryVersion",
                                             [](Display*, int* major, int* minor) {
                                               *major = 1;
                                               *minor = 6;
                                               return 1;
                                             });
  xrandr.function<decltype(XRRGetScreenResourcesCurrent)>(
      "XRRGetScreenResourcesCurrent", [this](Display*, Window) { return resources(); });
  xrandr.function<decltype(XRRFreeScreenResources)>("XRRFreeScreenResources",
                                                    [](XRRScreenResources*) {});
  xrandr.function<decltype(XRRGetOutputPrimary)>("XRRGetOutputPrimary",
                                                 [this](Display*, Window) { return primary; });
  xrandr.function<decltype(XRRGetOutputInfo)>(
      "XRRGetOutputInfo",
      [this](Display*, XRRScreenResources*, RROutput id) { return outputInfo(id); });
  xrandr.function<decltype(XRRFreeOutputInfo)>("XRRFreeOutputInfo", [](XRROutputInfo*) {});
  xrandr.function<decltype(XRRGetCrtcInfo)>(
      "XRRGetCrtcInfo",
      [this](Display*, XRRScreenResources*, RRCrtc crtc) { return crtcInfo(crtc); });
  xrandr.function<decltype(XRRFreeCrtcInfo)>("XRRFreeCrtcInfo", [](XRRCrtcInfo*) {});
  // Without canSet the two functions below stay unregistered, which gives a server whose modes can
  // be read but not changed.
  if (!canSet)
    return;
  x11.function<decltype(XSync)>("XSync", [this](Display*, int) { return ++syncs; });
  xrandr.function<decltype(XRRSetCrtcConfig)>(
      "XRRSetCrtcConfig",
      [this](Display*, XRRScreenResources* resources, RRCrtc crtc, Time time, int x, int y,
             RRMode mode, Rotation rotation, RROutput* outputIds, int count) {
        // resources() returns the same address each time, so this catches a null or foreign
        // pointer.
        EXPECT_EQ(resources, &resources_);
        EXPECT_EQ(time, CurrentTime);
        // Copies the output ids, because the caller's array needn't outlive the call.
        sets.push_back({crtc, x, y, mode, rotation, {outputIds, outputIds + count}});
        Status result = RRSetConfigSuccess;
        // Scripted results are used up in order; once none are left, each call succeeds.
        if (!setResults.empty()) {
          result = setResults.front();
          setResults.erase(setResults.begin());
        }
        // A refused change leaves the outputs as they were. A successful one reaches each output
        // on that CRTC, so clones change together.
        if (result == RRSetConfigSuccess) {
          for (auto& output : outputs) {
            if (output.crtc == crtc)
              output.mode = mode;
          }
        }
        return result;
      });
}

// Returns 0, X's None, for an unknown output.
RRMode FakeXServer::modeOf(RROutput id) const {
  for (const auto& output : outputs) {
    if (output.id == id)
      return output.mode;
  }
  return 0;
}

// The pointer leads into modes and holds only until that vector changes.
const XRRModeInfo* FakeXServer::findMode(RRMode id) const {
  for (const auto& mode : modes) {
    if (mode.id == id)
      return &mode;
  }
  return nullptr;
}

// Rebuilds the answer on each call, so a test may change outputs and modes between queries.
// Disconnected outputs are left out, and the arrays inside point into outputIds_ and modes, so
// they hold only until the next call or a change to modes. The CRTC list stays empty.
XRRScreenResources* FakeXServer::resources() {
  outputIds_.clear();
  for (const auto& output : outputs) {
    if (output.connected)
      outputIds_.push_back(output.id);
  }
  resources_ = XRRScreenResources{};
  resources_.noutput = static_cast<int>(outputIds_.size());
  resources_.outputs = outputIds_.data();
  resources_.nmode = static_cast<int>(modes.size());
  resources_.modes = modes.data();
  return &resources_;
}

XRROutputInfo* FakeXServer::outputInfo(RROutput id) {
  for (const auto& output : outputs) {
    if (output.id != id || !output.connected)
      continue;
    // The list is kept in a member because info.modes points into it after the return. An output
    // with no offered modes of its own offers all of the server's.
    std::vector<RRMode>& offered = modeIds_[id];
    offered = output.offered;
    if (offered.empty()) {
      for (const auto& mode : modes)
        offered.push_back(mode.id);
    }
    XRROutputInfo& info = outputInfos_[id];
    // Clearing leaves the connection field at 0, which is RR_Connected.
    info = XRROutputInfo{};
    info.crtc = output.crtc;
    info.nmode = static_cast<int>(offered.size());
    info.modes = offered.data();
    return &info;
  }
  return nullptr;
}

// Finds the CRTC through the first connected output that uses it and returns null when there is
// none.
XRRCrtcInfo* FakeXServer::crtcInfo(RRCrtc crtc) {
  for (auto& output : outputs) {
    if (output.crtc != crtc || !output.connected)
      continue;
    // Null when the output's mode isn't in the list, for instance 0 for an output that is off;
    // width and height are then 0.
    const XRRModeInfo* mode = findMode(output.mode);
    XRRCrtcInfo& info = crtcInfos_[crtc];
    info = XRRCrtcInfo{};
    info.x = output.x;
    info.y = output.y;
    info.width = mode != nullptr ? mode->width : 0;
    info.height = mode != nullptr ? mode->height : 0;
    info.mode = output.mode;
    info.rotation = output.rotation;
    info.noutput = 1;
    // Points straight into outputs, so the answer holds only until that vector changes.
    info.outputs = &output.id;
    return &info;
  }
  return nullptr;
}

}  // namespace app::product::testing
