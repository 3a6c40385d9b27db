#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/product/logic/display_info.h"
#include "tests/support/fake_native_library.h"
#include "tests/support/scoped_env.h"

// Last: Xlib's macros (Bool, None, Status) would reach the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace app::product {
namespace {

using app::core::testing::ScopedEnv;
namespace native = app::core::native;

// One lit output with its CRTC, showing one mode.
struct FakeOutput {
  RROutput id;
  RRCrtc crtc;
  int x;
  int y;
  XRRModeInfo mode;
};

// A window's place on the screen, in root coordinates.
struct FakeWindow {
  int x;
  int y;
  int width;
  int height;
};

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

// Plays libX11 and libXrandr over a screen of lit outputs and a few windows, so the query runs
// its real calls against a known screen.
class FakeX {
 public:
  static constexpr Window kRoot = 0x2a0;
  std::vector<FakeOutput> outputs;
  RROutput primary = 0;
  std::map<Window, FakeWindow> windows;
  std::vector<Window> askedWindows;

  explicit FakeX(native::testing::FakeLoader& loader) {
    auto& x11 = loader.library("libX11.so.6");
    x11.function<decltype(XOpenDisplay)>("XOpenDisplay", [this](const char*) { return display(); });
    x11.function<decltype(XCloseDisplay)>("XCloseDisplay", [](Display*) { return 0; });
    x11.function<decltype(XDefaultRootWindow)>("XDefaultRootWindow",
                                               [](Display*) { return kRoot; });
    x11.function<decltype(XSetErrorHandler)>(
        "XSetErrorHandler", [](XErrorHandler) -> XErrorHandler { return nullptr; });
    x11.function<decltype(XGetWindowAttributes)>(
        "XGetWindowAttributes", [this](Display*, Window window, XWindowAttributes* attributes) {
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
          const FakeWindow& window = windows.at(from);
          *toX = window.x + x;
          *toY = window.y + y;
          *child = 0;
          return 1;
        });
    auto& xrandr = loader.library("libXrandr.so.2");
    xrandr.function<decltype(XRRQueryExtension)>("XRRQueryExtension",
                                                 [](Display*, int*, int*) { return 1; });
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
  }

 private:
  Display* display() { return reinterpret_cast<Display*>(&displayStorage_); }

  XRRScreenResources* resources() {
    outputIds_.clear();
    modes_.clear();
    for (const auto& output : outputs) {
      outputIds_.push_back(output.id);
      modes_.push_back(output.mode);
    }
    resources_ = XRRScreenResources{};
    resources_.noutput = static_cast<int>(outputIds_.size());
    resources_.outputs = outputIds_.data();
    resources_.nmode = static_cast<int>(modes_.size());
    resources_.modes = modes_.data();
    return &resources_;
  }

  XRROutputInfo* outputInfo(RROutput id) {
    for (auto& output : outputs) {
      if (output.id != id)
        continue;
      XRROutputInfo& info = outputInfos_[id];
      info = XRROutputInfo{};
      info.crtc = output.crtc;
      info.nmode = 1;
      info.modes = &output.mode.id;
      return &info;
    }
    return nullptr;
  }

  XRRCrtcInfo* crtcInfo(RRCrtc crtc) {
    for (const auto& output : outputs) {
      if (output.crtc != crtc)
        continue;
      XRRCrtcInfo& info = crtcInfos_[crtc];
      info = XRRCrtcInfo{};
      info.x = output.x;
      info.y = output.y;
      info.width = output.mode.width;
      info.height = output.mode.height;
      info.mode = output.mode.id;
      info.rotation = RR_Rotate_0;
      return &info;
    }
    return nullptr;
  }

  long displayStorage_ = 0;
  XRRScreenResources resources_{};
  std::vector<RROutput> outputIds_;
  std::vector<XRRModeInfo> modes_;
  std::map<RROutput, XRROutputInfo> outputInfos_;
  std::map<RRCrtc, XRRCrtcInfo> crtcInfos_;
};

TEST(QueryDisplayInfoLinux, DescribesTheOutputUnderTheWindowsCentre) {
  // A 1920 x 1080 primary monitor at 60 Hz with a 2560 x 1440 one at 144 Hz slowed by
  // 1000/1001 to its right, tops aligned.
  const FakeOutput left{0x41, 0x61, 0, 0, modeInfo(0x81, 1920, 1080, 148500000, 2200, 1125)};
  const FakeOutput right{0x42, 0x62, 1920, 0, modeInfo(0x82, 2560, 1440, 596715285, 2720, 1525)};
  const DisplayInfo leftInfo{1920, 1080, 60, {60}, RefreshRational{60, 1}, {{60, 1}}};
  const DisplayInfo rightInfo{2560, 1440, 144, {144}, RefreshRational{119343057, 829600},
                              {{119343057, 829600}}};
  constexpr Window kAcross = 0x3e00004;      // 600 wide from x 1700: its centre is on the right
  constexpr Window kMostlyLeft = 0x3e00007;  // 600 wide from x 1500: its centre is on the left
  constexpr Window kOnLeft = 0x3e00005;
  constexpr Window kBelowLeft = 0x3e00006;  // under the left one, beside the taller right one
  struct Case {
    const char* name;
    std::uint64_t window;
    DisplayInfo expected;
  };
  const Case kCases[] = {
      {"a window across both, centred on the right one", kAcross, rightInfo},
      {"a window across both, centred on the left one", kMostlyLeft, leftInfo},
      {"a window on the left one", kOnLeft, leftInfo},
      {"a window where no monitor shows: the primary", kBelowLeft, leftInfo},
      {"a window that is gone: the primary", 0x3e00099, leftInfo},
      {"no window: the primary", 0, leftInfo},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    native::testing::FakeLoader loader;
    FakeX x(loader);
    x.outputs = {left, right};
    x.primary = left.id;
    x.windows = {{kAcross, {1700, 200, 600, 400}},
                 {kMostlyLeft, {1500, 200, 600, 400}},
                 {kOnLeft, {100, 100, 800, 600}},
                 {kBelowLeft, {100, 1100, 400, 200}}};

    EXPECT_EQ(queryDisplayInfo(c.window, loader), c.expected);

    EXPECT_EQ(x.askedWindows.size(), c.window == 0 ? 0u : 1u);
    EXPECT_EQ(loader.openLibraries(), 0);
  }
}

TEST(QueryDisplayInfoLinux, HasNoExactRateOnAVirtualScreenWithoutTiming) {
  // Xvfb's one output: a mode with no dot clock.
  native::testing::FakeLoader loader;
  FakeX x(loader);
  x.outputs = {{0x41, 0x61, 0, 0, modeInfo(0x81, 1280, 1024, 0, 0, 0)}};
  EXPECT_EQ(queryDisplayInfo(0, loader), (DisplayInfo{1280, 1024, 0, {}, std::nullopt}));
}

TEST(QueryDisplayInfoLinux, IsNullWithoutAnXDisplay) {
  const ScopedEnv noDisplay("DISPLAY", std::nullopt);
  EXPECT_EQ(queryDisplayInfo(), std::nullopt);
}

TEST(QueryDisplayInfoLinux, IsNullWhenTheXLibrariesAreMissing) {
  app::core::native::testing::FakeLoader loader;
  loader.library("libX11.so.6");
  loader.makeMissing("libXrandr.so.2");
  EXPECT_EQ(queryDisplayInfo(loader), std::nullopt);
  EXPECT_EQ(loader.openLibraries(), 0);

  app::core::native::testing::FakeLoader empty;
  EXPECT_EQ(queryDisplayInfo(empty), std::nullopt);
}

TEST(QueryDisplayInfoLinux, ReadsTheCurrentModeOfARealDisplay) {
  if (std::getenv("DISPLAY") == nullptr)
    GTEST_SKIP() << "no X display";
  const auto exact = queryExactDisplayInfo();
  ASSERT_TRUE(exact.has_value());
  EXPECT_GT(exact->info.width, 0);
  EXPECT_GT(exact->info.height, 0);
  // Exact rates that round alike share one whole-hertz entry.
  EXPECT_GE(exact->ratesMilliHz.size(), exact->info.frequencies.size());
  for (const auto milliHz : exact->ratesMilliHz) {
    const auto hz = static_cast<std::int64_t>((milliHz + 500) / 1000);
    EXPECT_NE(std::find(exact->info.frequencies.begin(), exact->info.frequencies.end(), hz),
              exact->info.frequencies.end())
        << milliHz;
  }
  EXPECT_EQ(queryDisplayInfo(), exact->info);
  // The exact rate is the current whole-hertz rate before rounding.
  if (exact->info.exactRate) {
    EXPECT_NEAR(exact->info.exactRate->hz(), static_cast<double>(exact->info.frequency), 0.5);
  }
}

}  // namespace
}  // namespace app::product
