#pragma once

#include <map>
#include <vector>

#include "tests/support/fake_native_library.h"

// Last: Xlib's macros (Bool, None, Status) would reach the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace app::product::testing {

XRRModeInfo modeInfo(RRMode id, unsigned width, unsigned height, unsigned long dotClock,
                     unsigned hTotal, unsigned vTotal);

// An output and the CRTC that lights it, showing `mode`.
struct FakeXOutput {
  RROutput id = 0;
  RRCrtc crtc = 0;
  int x = 0;
  int y = 0;
  RRMode mode = 0;
  std::vector<RRMode> offered;  // empty: every mode of the screen
  Rotation rotation = RR_Rotate_0;
  bool connected = true;
};

// A window's place on the screen, in root coordinates.
struct FakeXWindow {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// One XRRSetCrtcConfig call as the fake saw it.
struct CrtcSet {
  RRCrtc crtc;
  int x;
  int y;
  RRMode mode;
  Rotation rotation;
  std::vector<RROutput> outputs;
  bool operator==(const CrtcSet&) const = default;
};

// Plays libX11 and libXrandr in `loader` over a screen of outputs and a few windows, so the
// display query and the rate switch run their real calls against a known screen. A CRTC takes
// the mode it is set to; without `canSet` there is neither XRRSetCrtcConfig nor XSync.
class FakeXServer {
 public:
  static constexpr Window kRoot = 0x2a0;

  explicit FakeXServer(app::core::native::testing::FakeLoader& loader, bool canSet = true);
  FakeXServer(const FakeXServer&) = delete;
  FakeXServer& operator=(const FakeXServer&) = delete;

  std::vector<XRRModeInfo> modes;
  std::vector<FakeXOutput> outputs;
  RROutput primary = 0;
  std::map<Window, FakeXWindow> windows;
  std::vector<Window> askedWindows;  // by XGetWindowAttributes
  std::vector<Status> setResults;    // in turn; success once they run out
  std::vector<CrtcSet> sets;
  int syncs = 0;

  // The mode the output shows now; 0 for an unknown output.
  RRMode modeOf(RROutput id) const;

 private:
  Display* display() { return reinterpret_cast<Display*>(&displayStorage_); }
  const XRRModeInfo* findMode(RRMode id) const;
  XRRScreenResources* resources();
  XRROutputInfo* outputInfo(RROutput id);
  XRRCrtcInfo* crtcInfo(RRCrtc crtc);

  long displayStorage_ = 0;
  XRRScreenResources resources_{};
  std::vector<RROutput> outputIds_;
  std::map<RROutput, std::vector<RRMode>> modeIds_;
  std::map<RROutput, XRROutputInfo> outputInfos_;
  std::map<RRCrtc, XRRCrtcInfo> crtcInfos_;
};

}  // namespace app::product::testing
