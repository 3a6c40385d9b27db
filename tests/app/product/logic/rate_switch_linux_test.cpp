#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "app/product/logic/rate_switch.h"
#include "tests/support/fake_native_library.h"

// Last: Xlib's macros (Bool, None, Status) would reach the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace app::product {
namespace {

namespace native = app::core::native;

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

// Mode lines as `cvt` gives them: 1920 × 1080 at 60, 59.94, 120 and 144 Hz, and 1280 × 720 at 50 Hz.
const XRRModeInfo kModes[] = {
    modeInfo(0x81, 1920, 1080, 148500000, 2200, 1125),
    modeInfo(0x82, 1920, 1080, 148352000, 2200, 1125),
    modeInfo(0x83, 1920, 1080, 369500000, 2656, 1160),
    modeInfo(0x84, 1920, 1080, 452500000, 2672, 1177),
    modeInfo(0x85, 1280, 720, 74250000, 1980, 750),
};
constexpr RRMode k60 = 0x81;
constexpr RRMode k120 = 0x83;
constexpr RRMode k144 = 0x84;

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

// Plays libX11 and libXrandr over two lit outputs side by side, each offering every mode, the
// left (primary) at 144 Hz under the window, the right at 60 Hz turned by 90 degrees; CRTCs
// take the modes they are set to.
class FakeX {
 public:
  static constexpr Window kRoot = 0x2a0;
  static constexpr Window kWindow = 0x3e00004;
  struct Output {
    RROutput id;
    RRCrtc crtc;
    int x;
    RRMode mode;
    Rotation rotation;
    bool connected = true;
  };
  std::vector<Output> outputs = {{0x41, 0x61, 0, k144, RR_Rotate_0},
                                 {0x42, 0x62, 1920, k60, RR_Rotate_90}};
  int windowX = 100;  // the window's centre, on the left output
  std::vector<Status> setResults;  // in turn; success once they run out
  std::vector<CrtcSet> sets;
  int syncs = 0;

  explicit FakeX(native::testing::FakeLoader& loader, bool canSet = true) {
    auto& x11 = loader.library("libX11.so.6");
    x11.function<decltype(XOpenDisplay)>("XOpenDisplay", [this](const char*) { return display(); });
    x11.function<decltype(XCloseDisplay)>("XCloseDisplay", [](Display*) { return 0; });
    x11.function<decltype(XDefaultRootWindow)>("XDefaultRootWindow",
                                               [](Display*) { return kRoot; });
    x11.function<decltype(XSetErrorHandler)>(
        "XSetErrorHandler", [](XErrorHandler) -> XErrorHandler { return nullptr; });
    x11.function<decltype(XSync)>("XSync", [this](Display*, int) { return ++syncs; });
    x11.function<decltype(XGetWindowAttributes)>(
        "XGetWindowAttributes", [](Display*, Window window, XWindowAttributes* attributes) {
          if (window != kWindow)
            return 0;
          *attributes = XWindowAttributes{};
          attributes->width = 200;
          attributes->height = 200;
          attributes->root = kRoot;
          return 1;
        });
    x11.function<decltype(XTranslateCoordinates)>(
        "XTranslateCoordinates",
        [this](Display*, Window, Window, int, int, int* toX, int* toY, Window* child) {
          *toX = windowX;
          *toY = 100;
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
                                                   [](Display*, Window) { return RROutput{0x41}; });
    xrandr.function<decltype(XRRGetOutputInfo)>(
        "XRRGetOutputInfo",
        [this](Display*, XRRScreenResources*, RROutput id) { return outputInfo(id); });
    xrandr.function<decltype(XRRFreeOutputInfo)>("XRRFreeOutputInfo", [](XRROutputInfo*) {});
    xrandr.function<decltype(XRRGetCrtcInfo)>(
        "XRRGetCrtcInfo",
        [this](Display*, XRRScreenResources*, RRCrtc crtc) { return crtcInfo(crtc); });
    xrandr.function<decltype(XRRFreeCrtcInfo)>("XRRFreeCrtcInfo", [](XRRCrtcInfo*) {});
    if (!canSet)
      return;
    xrandr.function<decltype(XRRSetCrtcConfig)>(
        "XRRSetCrtcConfig", [this](Display*, XRRScreenResources* resources, RRCrtc crtc, Time time,
                                   int x, int y, RRMode mode, Rotation rotation,
                                   RROutput* outputIds, int count) {
          EXPECT_EQ(resources, &resources_);
          EXPECT_EQ(time, CurrentTime);
          sets.push_back({crtc, x, y, mode, rotation, {outputIds, outputIds + count}});
          Status result = RRSetConfigSuccess;
          if (!setResults.empty()) {
            result = setResults.front();
            setResults.erase(setResults.begin());
          }
          if (result == RRSetConfigSuccess) {
            for (auto& output : outputs) {
              if (output.crtc == crtc)
                output.mode = mode;
            }
          }
          return result;
        });
  }

  RRMode modeOf(RROutput id) const {
    for (const auto& output : outputs) {
      if (output.id == id)
        return output.mode;
    }
    return 0;
  }

 private:
  Display* display() { return reinterpret_cast<Display*>(&displayStorage_); }

  XRRScreenResources* resources() {
    outputIds_.clear();
    for (const auto& output : outputs) {
      if (output.connected)
        outputIds_.push_back(output.id);
    }
    modes_.assign(std::begin(kModes), std::end(kModes));
    resources_ = XRRScreenResources{};
    resources_.noutput = static_cast<int>(outputIds_.size());
    resources_.outputs = outputIds_.data();
    resources_.nmode = static_cast<int>(modes_.size());
    resources_.modes = modes_.data();
    return &resources_;
  }

  XRROutputInfo* outputInfo(RROutput id) {
    for (auto& output : outputs) {
      if (output.id != id || !output.connected)
        continue;
      modeIds_.clear();
      for (const auto& mode : kModes)
        modeIds_.push_back(mode.id);
      XRROutputInfo& info = outputInfos_[id];
      info = XRROutputInfo{};
      info.crtc = output.crtc;
      info.nmode = static_cast<int>(modeIds_.size());
      info.modes = modeIds_.data();
      return &info;
    }
    return nullptr;
  }

  XRRCrtcInfo* crtcInfo(RRCrtc crtc) {
    for (auto& output : outputs) {
      if (output.crtc != crtc || !output.connected)
        continue;
      XRRCrtcInfo& info = crtcInfos_[crtc];
      info = XRRCrtcInfo{};
      info.x = output.x;
      info.y = 0;
      info.width = 1920;
      info.height = 1080;
      info.mode = output.mode;
      info.rotation = output.rotation;
      info.noutput = 1;
      info.outputs = &output.id;
      return &info;
    }
    return nullptr;
  }

  long displayStorage_ = 0;
  XRRScreenResources resources_{};
  std::vector<RROutput> outputIds_;
  std::vector<RRMode> modeIds_;
  std::vector<XRRModeInfo> modes_;
  std::map<RROutput, XRROutputInfo> outputInfos_;
  std::map<RRCrtc, XRRCrtcInfo> crtcInfos_;
};

RefreshRational rateOf(RRMode id) {
  for (const auto& mode : kModes) {
    if (mode.id == id)
      return *exactRefreshRate(mode.dotClock, std::uint64_t{mode.hTotal} * mode.vTotal);
  }
  return {};
}

const RefreshRational k120Rate = rateOf(k120);

TEST(RandrRateSwitcher, SetsTheModeOfTheSameSizeOnTheWindowsCrtcAndReturnsToTheOldOne) {
  native::testing::FakeLoader loader;
  FakeX x(loader);
  const auto switcher = makeRateSwitcher(loader);

  EXPECT_EQ(switcher->switchTo(FakeX::kWindow, rateOf(k120)), RateSwitchResult::switched);
  EXPECT_EQ(x.modeOf(0x41), k120);
  EXPECT_EQ(switcher->switchTo(FakeX::kWindow, rateOf(k60)), RateSwitchResult::switched);
  EXPECT_TRUE(switcher->holdsReturn());
  EXPECT_TRUE(switcher->restore());
  EXPECT_FALSE(switcher->holdsReturn());
  // Place, rotation and outputs kept; only the mode changes; the other output never touched.
  EXPECT_EQ(x.sets, (std::vector<CrtcSet>{{0x61, 0, 0, k120, RR_Rotate_0, {0x41}},
                                          {0x61, 0, 0, k60, RR_Rotate_0, {0x41}},
                                          {0x61, 0, 0, k144, RR_Rotate_0, {0x41}}}));
  EXPECT_EQ(x.modeOf(0x42), k60);
  EXPECT_EQ(x.syncs, 3) << "each change reaches the server before the call returns";
}

TEST(RandrRateSwitcher, ReturnsWhenDestroyedUnlessKept) {
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "kept" : "no answer");
    native::testing::FakeLoader loader;
    FakeX x(loader);
    {
      const auto switcher = makeRateSwitcher(loader);
      ASSERT_EQ(switcher->switchTo(FakeX::kWindow, k120Rate), RateSwitchResult::switched);
      if (kept) {
        EXPECT_TRUE(switcher->keep());
      }
    }
    EXPECT_EQ(x.modeOf(0x41), kept ? k120 : k144);
  }
}

TEST(RandrRateSwitcher, ChangesNothingWhenTheRateIsNotOfferedRefusedOrAlreadySet) {
  struct Case {
    const char* name;
    RefreshRational rate;
    std::vector<Status> setResults;
    bool canSet;
    RateSwitchResult expected;
  };
  const Case cases[] = {
      {"already at the rate", rateOf(k144), {}, true, RateSwitchResult::unchanged},
      {"a rate of another size", rateOf(0x85), {}, true, RateSwitchResult::notOffered},
      {"whole hertz that is not exact", {144, 1}, {}, true, RateSwitchResult::notOffered},
      {"the server refuses", k120Rate, {RRSetConfigFailed}, true, RateSwitchResult::refused},
      {"no XRRSetCrtcConfig", k120Rate, {}, false, RateSwitchResult::refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    native::testing::FakeLoader loader;
    FakeX x(loader, c.canSet);
    x.setResults = c.setResults;
    const auto switcher = makeRateSwitcher(loader);
    EXPECT_EQ(switcher->switchTo(FakeX::kWindow, c.rate), c.expected);
    EXPECT_FALSE(switcher->holdsReturn());
    EXPECT_EQ(x.modeOf(0x41), k144);
  }
}

TEST(RandrRateSwitcher, NeverTouchesASecondMonitorWhileTheFirstIsHeld) {
  native::testing::FakeLoader loader;
  FakeX x(loader);
  const auto switcher = makeRateSwitcher(loader);
  ASSERT_EQ(switcher->switchTo(FakeX::kWindow, k120Rate), RateSwitchResult::switched);
  x.windowX = 2000;  // the window moved to the right output
  EXPECT_EQ(switcher->switchTo(FakeX::kWindow, rateOf(k144)), RateSwitchResult::refused);
  EXPECT_EQ(x.modeOf(0x42), k60);
  EXPECT_TRUE(switcher->restore());
  EXPECT_EQ(x.modeOf(0x41), k144);
}

TEST(RandrRateSwitcher, AMonitorGoneBeforeTheReturnLeavesNothingToReturnTo) {
  native::testing::FakeLoader loader;
  FakeX x(loader);
  const auto switcher = makeRateSwitcher(loader);
  ASSERT_EQ(switcher->switchTo(FakeX::kWindow, k120Rate), RateSwitchResult::switched);
  x.outputs[0].connected = false;
  EXPECT_TRUE(switcher->restore());
  EXPECT_FALSE(switcher->holdsReturn());
  EXPECT_EQ(x.sets.size(), 1u);
}

TEST(RandrRateSwitcher, WithoutXEverySwitchIsRefused) {
  native::testing::FakeLoader loader;
  loader.makeMissing("libXrandr.so.2");
  const auto switcher = makeRateSwitcher(loader);
  EXPECT_EQ(switcher->switchTo(FakeX::kWindow, k120Rate), RateSwitchResult::refused);
  EXPECT_TRUE(switcher->restore());
}

}  // namespace
}  // namespace app::product
