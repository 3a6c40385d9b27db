#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/product/logic/display_info.h"
#include "tests/support/scoped_env.h"

// Last: Xlib's macros (Bool, None, Status) would reach the headers above.
#include "tests/app/product/logic/fake_x_server_linux.h"

namespace app::product {
namespace {

using app::core::testing::ScopedEnv;
using testing::FakeXOutput;
using testing::modeInfo;
namespace native = app::core::native;

// The display query alone: the server offers no switch.
struct FakeX : testing::FakeXServer {
  explicit FakeX(native::testing::FakeLoader& loader) : FakeXServer(loader, false) {}
};

TEST(QueryDisplayInfoLinux, DescribesTheOutputUnderTheWindowsCentre) {
  // A 1920 x 1080 primary monitor at 60 Hz with a 2560 x 1440 one at 144 Hz slowed by
  // 1000/1001 to its right, tops aligned.
  const XRRModeInfo leftMode = modeInfo(0x81, 1920, 1080, 148500000, 2200, 1125);
  const XRRModeInfo rightMode = modeInfo(0x82, 2560, 1440, 596715285, 2720, 1525);
  const FakeXOutput left{0x41, 0x61, 0, 0, leftMode.id, {leftMode.id}};
  const FakeXOutput right{0x42, 0x62, 1920, 0, rightMode.id, {rightMode.id}};
  const DisplayInfo leftInfo{1920, 1080, 60, {60}, RefreshRational{60, 1}, {{60, 1}}};
  const DisplayInfo rightInfo{
      2560, 1440, 144, {144}, RefreshRational{119343057, 829600}, {{119343057, 829600}}};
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
    x.modes = {leftMode, rightMode};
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
  x.modes = {modeInfo(0x81, 1280, 1024, 0, 0, 0)};
  x.outputs = {{0x41, 0x61, 0, 0, 0x81, {0x81}}};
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
  // Covers the library that was present: if libX11 was opened before libXrandr failed, it must be
  // closed again.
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
